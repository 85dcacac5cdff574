// The tower's shop: the shop popup behind the tower's Tower_Shop interface. Call
// Install_Tower_Shop() once at start-up, next to the tower's own set-up; from then
// on every new tower makes its shop with it.
#pragma once

#include "menus/tower_shop.h"
#include "online/popup_shop.h"

class Tower_Popup_Shop : public Tower_Shop {
 public:
  explicit Tower_Popup_Shop(Scene_Main* tower);
  void Process(float dt) override { Shop.Process(dt); }
  void Set_Visible(bool visible) override { Shop.Set_Visible(visible); }
  bool Get_Visible() const override { return Shop.Get_Visible(); }
  Popup_Shop& Get_Popup() { return Shop; }

 private:
  Popup_Shop Shop;
};

void Install_Tower_Shop();
