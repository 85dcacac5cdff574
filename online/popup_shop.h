// The jewel shop: four offers bought through the host's in-app purchase (shown, dimmed
// and not for sale, under a line saying so, where the host has no store). The
// owner screen (the tower or the stage scene) runs Process every frame,
// open or not, so that an answer that comes after the shop closed still
// credits the jewels.
//
// The owner hands the shop its node and how to switch its input; the stage
// scene also says how to show the jewels after a purchase, and its shop then
// closes on success (see menus/popup_shop_tower.cpp for the tower's).
#pragma once

#include <string>
#include <functional>

#include "engine/node.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

constexpr int kShopSlots = 4;
constexpr int kShopBonusTag = 100;  // the bonus label on an offer
constexpr int kShopBuyTag = 200;    // the "buy" label on an offer

struct Shop_Slot_Info {
  int Number = 0;  // 1 to 4, not used
  int Jewel = 0;   // credited on purchase
  int Bonus = 0;   // the part of Jewel advertised as a bonus; shown only
};

// How the shop reaches the screen that owns it.
struct Shop_Owner {
  engine::Node* Node = nullptr;         // the hidden root goes on it at z-order 99999
  std::function<void(bool)> Set_Run;    // hands input to the owner (true) and takes it back
  // A purchase succeeded: shows the new jewel count. Given, the shop then closes;
  // without it (the tower) the shop stays open and shows the count itself.
  std::function<void(int jewels)> Purchased;
};

class Popup_Shop : public engine::Layer {
 public:
  void Init_Popup_Shop(Shop_Owner owner);
  void Set_Visible(bool visible);
  // True from opening until the closing slide has ended.
  bool Get_Visible() const;
  // Shows a settled purchase: the jewel count, and the stage's closes on success.
  void Process(float dt);
  void Touch_Down(const engine::Vec2&) {}
  void Touch_Move(const engine::Vec2&) {}
  void Touch_Up(const engine::Vec2&) {}

  void Callback_Btn(engine::Node* sender);
  void Callback_Exit(engine::Node* sender);
  void Callback_Move_In(engine::Node* sender);
  void Callback_Move_Out(engine::Node* sender);

  const Shop_Slot_Info& Get_Slot(int index) const { return Slots[index & 3]; }
  int Get_Slot_Row(int index) const { return Slot_Row[index & 3]; }
  // The offer whose purchase is in flight, in any shop; -1 when none.
  int Get_Buy_Index() const;
  // For tests: null until first opened.
  engine::Sprite* Get_Panel() const { return Panel; }
  engine::Menu* Get_Menu() const { return Menu_; }
  engine::Label* Get_Jewel_Label() const { return Jewel_Label; }
  engine::MenuItemSprite* Get_Offer(int index) const { return Offers[index & 3]; }
  engine::Node* Get_Root() const { return Root; }
  // The line saying that the host sells nothing; hidden where it does.
  engine::Label* Get_Notice_Label() const { return Notice_Label; }

 private:
  std::string Buy_Text(int slot) const;
  bool Purchases_Offered() const;
  void Build();
  void Set_Owner_Run(bool run);
  void Update_Jewel_Label();
  void Update_Texts();

  engine::Node* Root = nullptr;
  engine::Sprite* Panel = nullptr;
  Shop_Owner Owner;
  engine::Menu* Menu_ = nullptr;
  Shop_Slot_Info Slots[kShopSlots];
  int Slot_Row[kShopSlots] = {2, 0, 3, 1};
  engine::Label* Jewel_Label = nullptr;
  int Seen_Purchases = 0;  // settled purchases already shown
  engine::Label* Title_Label = nullptr;
  engine::Label* Notice_Label = nullptr;
  engine::MenuItemSprite* Offers[kShopSlots] = {nullptr, nullptr, nullptr, nullptr};
  // Open from Set_Visible(true) to Set_Visible(false); the root stays up while it slides out.
  bool Open = false;
  bool Waiting_Logged = false;
};
