// The tower's shop: the shop popup behind the tower's Tower_Shop interface.
//
// Header only on purpose: the tower lives in the menus module, above this one,
// so the code that knows both is compiled where the caller links the menus
// module. Call Install_Tower_Shop() once at start-up, next to the tower's own
// set-up; from then on every new tower makes its shop with it.
#pragma once

#include <memory>

#include "menus/scene_main.h"
#include "menus/tower_shop.h"
#include "online/popup_shop.h"

class Tower_Popup_Shop : public Tower_Shop {
 public:
  explicit Tower_Popup_Shop(Scene_Main* tower) {
    Shop.Init_Popup_Shop(tower, [tower](bool run) { tower->Set_Run(run); }, nullptr);
  }
  void Process(float dt) override { Shop.Process(dt); }
  void Set_Visible(bool visible) override { Shop.Set_Visible(visible); }
  bool Get_Visible() const override { return Shop.Get_Visible(); }
  Popup_Shop& Get_Popup() { return Shop; }

 private:
  Popup_Shop Shop;
};

inline void Install_Tower_Shop() {
  Tower_Shop_Factory() = [](Scene_Main* tower) -> std::unique_ptr<Tower_Shop> {
    if (!tower) return nullptr;
    return std::make_unique<Tower_Popup_Shop>(tower);
  };
}
