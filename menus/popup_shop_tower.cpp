/*
 * Installs the factory that wraps a shop popup for each tower and gives that popup a callback to
 * the tower's Set_Run.
 */
#include "menus/popup_shop_tower.h"

#include <memory>

#include "menus/scene_main.h"

Tower_Popup_Shop::Tower_Popup_Shop(Scene_Main* tower) {
  Shop.Init_Popup_Shop({tower, [tower](bool run) { tower->Set_Run(run); }, {}});
}

void Install_Tower_Shop() {
  Tower_Shop_Factory() = [](Scene_Main* tower) -> std::unique_ptr<Tower_Shop> {
    if (!tower) return nullptr;
    return std::make_unique<Tower_Popup_Shop>(tower);
  };
}
