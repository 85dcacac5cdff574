// The shop popup as the tower sees it. The popup is built by the shop's own
// module, which plugs a maker in here; until one is installed the tower's shop
// button only logs that there is no shop.
#pragma once

#include <functional>
#include <memory>

class Scene_Main;

class Tower_Shop {
 public:
  virtual ~Tower_Shop() = default;
  // Every frame, open or not, so that a purchase answered after closing still counts.
  virtual void Process(float dt) = 0;
  virtual void Set_Visible(bool visible) = 0;
  virtual bool Get_Visible() const = 0;
};

// Makes the shop of one tower: builds its nodes on the tower (the shop's
// Init_Popup_Shop given the tower and no stage scene). Null: no shop.
using Tower_Shop_Maker = std::function<std::unique_ptr<Tower_Shop>(Scene_Main* tower)>;
Tower_Shop_Maker& Tower_Shop_Factory();
