/*
 * Lays a hidden cover over the stage and pauses or resumes the game through one switch,
 * Set_Visible. Init_Popup_Pause has to come first with a scene, because without a root the switch
 * does nothing; Build adds the title and buttons at the first showing. Continue goes back through
 * the same switch, while restart and exit disable the menu, set the shared Leaving flag and leave
 * the stage without hiding the popup themselves.
 */
#include "maze/popup_pause.h"

#include "app/globals.h"
#include "app/picture_button.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "maze/scene_stage.h"
#include "maze/stage_retry.h"

void Popup_Pause::Init_Popup_Pause(Scene_Stage* scene) {
  Scene = scene;
  auto root = engine::Layer::create();
  root->setVisible(false);
  root->addChild(engine::LayerColor::create(engine::Color4B(kStageBackColor.r, kStageBackColor.g, kStageBackColor.b, 255),
                                            G.Screen_Width, G.Screen_Height));
  // Without a scene the layer is dropped on return and Root stays null, which Get_Visible reports
  // as hidden.
  Root = scene ? scene->addChild(std::move(root), 99999) : nullptr;
}

bool Popup_Pause::Get_Visible() const { return Root && Root->isVisible(); }

void Popup_Pause::Set_Visible(bool visible) {
  if (!Root) return;
  Root->setVisible(visible);
  if (visible)
    G.Music_Pause();
  else
    G.Music_Resume();
  if (Scene) Scene->Set_Run(!visible);
  // Build adds new nodes on every call, so the Menu_ test keeps a second title and menu from being
  // stacked on the first. It runs before the icon is refreshed because it is what sets Sound_Icon.
  if (visible && !Menu_) Build();
  // The stored setting, whatever changed it since the popup was built.
  if (visible && Sound_Icon) Sound_Icon->setSpriteFrame(std::string(Sound_Icon_Picture()));
}

const char* Popup_Pause::Sound_Icon_Picture() { return G.Option.Get_Volume() == 0 ? "icon_sound_off.png" : "icon_sound.png"; }

void Popup_Pause::Set_Run(bool run) {
  if (Menu_) Menu_->setEnabled(run);
}

engine::MenuItemSprite* Popup_Pause::Get_Button(int index) const {
  return index >= 0 && index < 4 ? Buttons[index] : nullptr;
}

namespace {
constexpr float kRowGap = 180;      // between the centres of the two rows of buttons
constexpr float kTitleAbove = 270;  // the title's centre above the screen's
}  // namespace

void Popup_Pause::Build() {
  auto title = engine::Label::createWithSystemFont(G.Text.Get_Text(6), "Arial", 44, engine::Size(),
                                                   engine::TextHAlignment::CENTER);
  title->setTextColor(engine::Color4B(kStageLabelColor.r, kStageLabelColor.g, kStageLabelColor.b, 255));
  // The title and the two rows of buttons stand in the middle of the screen.
  title->setPosition(G.Screen_Center_X, G.Screen_Center_Y + kTitleAbove);
  Root->addChild(std::move(title));

  // The columns stand 0.115 of the screen's width either side of the centre: on a screen 1000
  // wide, 115 each way, so 230 apart. The rows lie 90 above and below the centre.
  const float d = G.Screen_Width * 0.115f;
  const float top = G.Screen_Center_Y + kRowGap / 2, bottom = G.Screen_Center_Y - kRowGap / 2;
  auto menu = engine::Menu::create();
  // With anchor and position at zero, the buttons are placed in the same coordinates as the title.
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  // The callbacks capture this, so the popup object must outlive the menu. The icon's sprite is
  // kept because its picture changes with the setting.
  auto sound = Make_Picture_Button("btn_big_blue.png", Sound_Icon_Picture(),
                                   [this](engine::Node* n) { Callback_Sound(n); }, &Sound_Icon);
  sound->setPosition(G.Screen_Center_X - d, top);
  auto restart = Make_Picture_Button("btn_big_blue.png", "icon_restart.png",
                                     [this](engine::Node* n) { Callback_Restart(n); });
  restart->setPosition(G.Screen_Center_X + d, top);
  auto exit = Make_Picture_Button("btn_big_blue.png", "icon_home.png", [this](engine::Node* n) { Callback_Exit(n); });
  exit->setPosition(G.Screen_Center_X - d, bottom);
  auto go_on = Make_Picture_Button("btn_big_red.png", "icon_start.png",
                                   [this](engine::Node* n) { Callback_Continue(n); });
  go_on->setPosition(G.Screen_Center_X + d, bottom);
  go_on->setFocusPriority(1);  // Enter after a pause goes back to the stage
  Buttons[0] = menu->addItem(std::move(sound));
  Buttons[1] = menu->addItem(std::move(restart));
  Buttons[2] = menu->addItem(std::move(exit));
  Buttons[3] = menu->addItem(std::move(go_on));
  Menu_ = Root->addChild(std::move(menu));
}

void Popup_Pause::Callback_Sound(engine::Node*) {
  const uint8_t volume = G.Option.Get_Volume();
  // Only 1 and 0 are switched; another stored volume is left and saved as it is, and
  // Sound_Icon_Picture shows it as on.
  if (volume == 1) {
    G.Option.Set_Volume(0);
    if (Sound_Icon) Sound_Icon->setSpriteFrame(std::string("icon_sound_off.png"));
  } else if (volume == 0) {
    G.Option.Set_Volume(1);
    if (Sound_Icon) Sound_Icon->setSpriteFrame(std::string("icon_sound.png"));
  }
  G.Option.Save();
  // After the change, so that the click follows the new setting.
  G.Sound_Play("SOUND_BUTTON.wav");
}

void Popup_Pause::Callback_Restart(engine::Node*) {
  // Callback_Exit tests the same flag, so whichever of the two is pressed first wins and later
  // presses do nothing.
  if (Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Run(false);
  Leaving = true;
  Mark_Stage_Retry();
  Leave_Stage_For_Restart();
}

void Popup_Pause::Callback_Exit(engine::Node*) {
  if (Leaving) return;
  G.Sound_Play("SOUND_STAGE_SELECT.wav");
  Set_Run(false);
  Leaving = true;
  Leave_Stage_For_Tower();
}

void Popup_Pause::Callback_Continue(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  // This also resumes the music and sets the scene running; the built menu stays for the next
  // pause.
  Set_Visible(false);
}
