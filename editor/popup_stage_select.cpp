/*
 * Builds the stage chooser once, hidden, and from then on only shows and hides it. Set_Visible is
 * the single switch: it hands input between the editor and the chooser and resets the choice. A
 * touch passes through down, move and up, with m_Select_Stage holding the candidate stage; a
 * release on that same slot closes the chooser, then saves or opens the stage.
 */
#include "editor/popup_stage_select.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "app/globals.h"
#include "editor/editor_button.h"
#include "editor/editor_text.h"
#include "editor/game_tool.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace {
constexpr int kChooserZ = 1000;
const engine::Color3B kSlotGreen(0, 150, 0);
const engine::Color3B kSlotHeld(40, 110, 220);  // a stage the "Maze" folder holds
}  // namespace

void Popup_Stage_Select::Init_Popup_Stage_Select(Game_Tool* tool) {
  Tool = tool;
  Background = tool->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), G.Screen_Width, G.Screen_Height),
                              kChooserZ);
  List_Layer = tool->addChild(engine::Layer::create(), kChooserZ);
  for (int i = 0; i < kSlots; ++i) {
    const int column = i % kColumns, row = i / kColumns;
    auto slot = engine::Sprite::create();
    slot->setColor(kSlotGreen);
    slot->setColorRect({kSlotSize, kSlotSize});
    // The list is centred: column 0 has its centre at Screen_Center_X - 329 and column 9 at + 319.
    // The 93 is the 62 of the cancel bar plus half a slot, so row 0 starts right under the bar.
    slot->setPosition(G.Screen_Center_X - 360 + kSlotSize / 2 + kSlotPitch * static_cast<float>(column),
                      G.Screen_Height - 93 - kSlotPitch * static_cast<float>(row));
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%d", i + 1);
    auto number = engine::Label::createWithSystemFont(G.Text_Buffer, "Arial", 24.8f, engine::Size(),
                                                      engine::TextHAlignment::CENTER);
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(kSlotSize / 2, kSlotSize / 2);
    slot->addChild(std::move(number));
    Slots[i].SPR = List_Layer->addChild(std::move(slot));
  }
  // 2880 is the height of the list: 400 slots in ten columns make 40 rows of 72. A change of
  // kSlots, kColumns or kSlotPitch must be carried over here by hand.
  Slider.Init_ZK_SLID(List_Layer, 1, 216 + 2880 - G.Screen_Height);

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  auto cancel = Make_Editor_Button(Editor_Tr("취소"), G.Screen_Width, 62, [this](engine::Node* s) { Callback_Cancel(s); }, 49.6f);
  cancel->setAnchorPoint({0.5f, 1});
  cancel->setPosition(G.Screen_Center_X, G.Screen_Height);
  Cancel_Button = menu->addItem(std::move(cancel));
  // One z-order above the list, so that slots scrolled up pass under the cancel bar.
  Menu = tool->addChild(std::move(menu), kChooserZ + 1);
  Visible = true;
  Set_Visible(false);
}

void Popup_Stage_Select::Open_For_Save() {
  Set_Visible(true);
  // Must follow Set_Visible, which clears For_Save and puts the plain cancel text back.
  For_Save = true;
  Game_Tool::Set_Item_Text(Cancel_Button, std::string(Editor_Text(TEXT_CHOOSE_SAVE)) + "  (" + Editor_Text(TEXT_CANCEL) + ")");
}

void Popup_Stage_Select::Set_Visible(bool visible) {
  // Before the init has built the nodes there is nothing to switch.
  if (!List_Layer) return;
  Visible = visible;
  For_Save = false;
  Game_Tool::Set_Item_Text(Cancel_Button, Editor_Tr("취소"));
  if (visible)
    for (int i = 0; i < kSlots; ++i) {
      // The folder is asked only on opening, so a stage saved later changes colour the next time
      // the chooser opens.
      Held[i] = Game_Tool::Folder_Holds(i + 1);
      Slots[i].SPR->setColor(Held[i] ? kSlotHeld : kSlotGreen);
    }
  // Exactly one of the two takes input: the editor stops while the chooser is open and runs again
  // when it closes.
  Tool->Set_Run(!visible);
  Set_Run(visible);
  List_Layer->setVisible(visible);
  Background->setVisible(visible);
  Menu->setVisible(visible);
  m_Select_Stage = 0;
}

void Popup_Stage_Select::Set_Run(bool run) {
  Run = run;
  if (Menu) Menu->setEnabled(run);
}

engine::Vec2 Popup_Stage_Select::Slot_Screen_Position(int i) const {
  if (i < 0 || i >= kSlots || !Slots[i].SPR) return engine::Vec2();
  const engine::Vec2 p = Slots[i].SPR->getPosition();
  return engine::Vec2(p.x, p.y + List_Layer->getPositionY());
}

// The first visible slot whose box holds the point, counted from 1; 0 none.
int Popup_Stage_Select::Slot_At(const engine::Vec2& p) const {
  // Scrolling moves the whole layer, so the point is brought into the layer's space by taking its
  // y off. Slot_Screen_Position adds it back.
  const engine::Vec2 local(p.x, p.y - List_Layer->getPositionY());
  for (int i = 0; i < kSlots; ++i) {
    if (!Slots[i].SPR || !Slots[i].SPR->isVisible()) continue;
    if (Slots[i].SPR->getBoundingBox().containsPoint(local)) return i + 1;
  }
  return 0;
}

void Popup_Stage_Select::Touch_Down(const engine::Vec2& p) {
  if (!Run) return;
  Touch_Y = p.y;
  m_Select_Stage = 0;
  Slider.Touch_Down(p);
  m_Select_Stage = Slot_At(p);
}

void Popup_Stage_Select::Touch_Move(const engine::Vec2& p) {
  if (!Run) return;
  // Once dropped, the choice stays dropped for this touch, even if the finger returns. Only y
  // counts here; a sideways slip off the slot is caught in Touch_Up.
  if (std::fabs(p.y - Touch_Y) > kTapSlop) m_Select_Stage = 0;
  Slider.Touch_Move(p);
}

void Popup_Stage_Select::Touch_Up(const engine::Vec2& p) {
  if (!Run) return;
  Slider.Touch_Up(p);
  if (m_Select_Stage < 1 || Slot_At(p) != m_Select_Stage) return;
  // Both values are copied because Set_Visible(false) clears them.
  const int stage = m_Select_Stage;
  const bool for_save = For_Save;
  engine::log("===>> m_Select_Stage : %d", stage);
  Set_Visible(false);
  if (for_save)
    Tool->Save_As(stage);
  else
    Tool->Open_Stage(stage);
}

void Popup_Stage_Select::Process(float dt) {
  if (Run) Slider.Process(dt);
}

void Popup_Stage_Select::Wheel(float dy) {
  if (Run) Slider.Scroll_By(-dy * kWheelStep);
}

void Popup_Stage_Select::Callback_Cancel(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false);
}
