/*
 * Builds the options screen and keeps it in step with answers that arrive later. Button callbacks
 * change G.Option at once, or start a sign-in, sign-out or cloud request and return without
 * waiting. The answers come back as numbers in fields of G, which updateTime_Process polls and
 * turns into icon changes or alarms before setting the field back to its resting value. The
 * enabled state of the menu is shared state too: while it is off, the poll looks for sign-in
 * answers. init must run first, because the other methods use the labels, icons and popups it
 * creates.
 */
#include "menus/scene_option.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "app/globals.h"
#include "app/launch.h"
#include "app/leave_for_tower.h"
#include "app/picture_button.h"
#include "app/screen_factory.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "host/host_bridge.h"
#include "online/model/cs_exchange.h"

namespace {
constexpr engine::Color3B kBackground(38, 31, 37);
constexpr engine::Color4B kCream{229, 221, 174, 255};
constexpr size_t kFormatBufferSize = 102400;
constexpr int kVersionZ = 110;
// Host fields at rest: nothing asked, nothing answered.
constexpr int kSignIdle = -10;
// Still negative, so the poll's test for 0 or more passes over a request under way and reacts only
// to an answer.
constexpr int kSignWaiting = -1;
constexpr const char* kNoCloudDate = "00/00/0000";

std::unique_ptr<engine::Label> Cream_Label(const std::string& text, float size) {
  auto label = engine::Label::createWithSystemFont(text, "Arial", size, engine::Size(), engine::TextHAlignment::CENTER);
  label->setTextColor(kCream);
  return label;
}

// Reads the option at the moment of the call, so a caller must change the option before asking for
// the picture.
const char* Sound_Icon_Name() { return G.Option.Get_Volume() != 0 ? "icon_sound.png" : "icon_sound_off.png"; }
// The icon shows the motion in force: a ball with speed lines, or one standing still.
const char* Motion_Icon_Name() { return G.Option.Get_Reduced_Motion() ? "icon_motion_reduced.png" : "icon_motion.png"; }
const char* Motion_Check_Name() { return G.Option.Get_Reduced_Motion() ? "img_check_in.png" : "img_check_out.png"; }
constexpr int kMotionText = 138;      // "Reduced motion"
constexpr float kMotionRow = 0.15f;   // of the height, under the cloud buttons
constexpr float kMotionLabelGap = 16;  // design units between the button and its label
}  // namespace

// Formats printf-style into a temporary heap buffer. A longer result is cut to 102399 characters
// plus the terminator; a failed allocation or a formatting error gives an empty string. The
// arguments pass through varargs unchecked, so text must be given as const char*, not std::string.
std::string format(const char* fmt, ...) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kFormatBufferSize]);
  if (!buffer) return std::string();
  va_list args;
  va_start(args, fmt);
  int n = std::vsnprintf(buffer.get(), kFormatBufferSize, fmt, args);
  va_end(args);
  if (n < 0) return std::string();
  return std::string(buffer.get());
}

std::unique_ptr<engine::Scene> Scene_Option::createScene() { return Create_Screen_Scene<Scene_Option>(); }

std::unique_ptr<Scene_Option> Scene_Option::create() { return Create_Screen<Scene_Option>(); }

bool Scene_Option::init() {
  engine::Director* director = engine::Director::getInstance();
  if (!director) return false;
  Frame_Cache = &director->getSpriteFrameCache();
  Leaving = false;
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  addChild(engine::LayerColor::create(engine::Color4B(kBackground, 255), G.Screen_Width, G.Screen_Height));

  const float cx = G.Screen_Center_X, W = G.Screen_Width, H = G.Screen_Height;
  auto title = Cream_Label(G.Text.Get_Text(107), 44);
  title->setPosition(cx, H * 0.8f);
  Title = addChild(std::move(title));

  Language_Popup.Init_Popup_Language(this);

  // Read before the button table below, which picks the sign button's picture from it. Both
  // request fields go to idle because Callback_Sign starts a request only from that value.
  bSigned = Google_Is_Signed();
  G.GooglePlay_Connecting = kSignIdle;
  G.GooglePlay_DisConnecting = kSignIdle;
  // A cloud result that came after the player left answers a request of an
  // earlier visit: its alarm would stand over a screen built since.
  if (G.Cloud_Save_Result >= 0 || G.Cloud_Load_Result >= 0)
    engine::log("===>> Scene_Option : a cloud answer of an earlier visit (save %d, load %d) is not shown",
                G.Cloud_Save_Result, G.Cloud_Load_Result);
  // The poll takes 0 or more as a fresh answer, so a leftover value would open an alarm on this
  // visit; -1 means nothing to report.
  G.Cloud_Save_Result = -1;
  G.Cloud_Load_Result = -1;

  struct Button_Spec {
    const char* picture;
    const char* icon;
    void (Scene_Option::*callback)(engine::Node*);
    float x, y;  // shares of the centre offset d and of the height
  };
  // Half the distance between the two columns. With a width of 1000 and cx at 500, d is 115 and
  // the columns stand at 385 and 615.
  const float d = W * 0.115f;
  // The row number is also the Option_Button value: the loop uses one index for this table,
  // Buttons and icons. A new or moved row needs the same change in the enum, or a button gets
  // another one's callback.
  const Button_Spec specs[] = {
      {"btn_big_blue.png", Sound_Icon_Name(), &Scene_Option::Callback_Sound, cx - d, H * 0.68f},
      {"btn_big_blue.png", "icon_language.png", &Scene_Option::Callback_Language, cx + d, H * 0.68f},
      {"btn_big_blue.png", "icon_cs.png", &Scene_Option::Callback_CS, cx - d, H * 0.55f},
      {"btn_big_blue.png", bSigned ? "icon_google_out.png" : "icon_google.png", &Scene_Option::Callback_Sign, cx + d,
       H * 0.55f},
      {"btn_big_blue.png", "icon_save.png", &Scene_Option::Callback_Save, cx - d, H * 0.3f},
      {"btn_big_blue.png", "icon_load.png", &Scene_Option::Callback_Load, cx + d, H * 0.3f},
      {"btn_blue.png", "icon_back.png", &Scene_Option::Callback_Back, 0, 0},
      {"btn_big_blue.png", Motion_Icon_Name(), &Scene_Option::Callback_Motion, cx, H * kMotionRow},
  };
  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  engine::Sprite* icons[static_cast<int>(Option_Button::Count)] = {};
  for (int i = 0; i < static_cast<int>(Option_Button::Count); ++i) {
    // Copied out of the table because the lambda lives on with the button, while specs is gone
    // when init returns.
    auto callback = specs[i].callback;
    auto item = Make_Picture_Button(specs[i].picture, specs[i].icon,
                                    [this, callback](engine::Node* s) { (this->*callback)(s); }, &icons[i]);
    // Placed from its own size, so its row in the table holds zeros. An item 100 units wide and
    // anchored at its centre gets its centre at 75 and its left edge at 25.
    if (i == static_cast<int>(Option_Button::Back))
      item->setPosition(0.75f * item->getContentSize().width, 0.75f * item->getContentSize().height);
    else
      item->setPosition(specs[i].x, specs[i].y);
    Buttons[i] = menu->addItem(std::move(item));
  }
  // A host without a game service or a cloud (a browser, whose saves stay in its own storage)
  // leaves those buttons out; customer service then stands alone in the middle of its row.
  const bool sign_offered = Host_Offers(Host_Service::Sign_In);
  const bool cloud_offered = Host_Offers(Host_Service::Cloud_Save);
  // These buttons are hidden rather than left out, so each index in Buttons stays valid and
  // Sign_Icon is still set.
  for (Option_Button b : {Option_Button::Sign, Option_Button::Cloud_Save, Option_Button::Cloud_Load}) {
    const bool offered = b == Option_Button::Sign ? sign_offered : cloud_offered;
    Buttons[static_cast<int>(b)]->setVisible(offered);
    Buttons[static_cast<int>(b)]->setEnabled(offered);
  }
  if (!sign_offered) Buttons[static_cast<int>(Option_Button::Customer_Service)]->setPosition(cx, H * 0.55f);
  Sound_Icon = icons[static_cast<int>(Option_Button::Sound)];
  Sign_Icon = icons[static_cast<int>(Option_Button::Sign)];
  Motion_Icon = icons[static_cast<int>(Option_Button::Motion)];
  // Moving the menu into the scene on the next line transfers ownership only; the items stay where
  // they are in memory and this pointer remains usable.
  engine::MenuItemSprite* motion = Buttons[static_cast<int>(Option_Button::Motion)];
  Menu = addChild(std::move(menu));
  auto motion_label = Cream_Label(G.Text.Get_Text(kMotionText), 24);
  motion_label->setAnchorPoint({0.5f, 1});
  motion_label->setPosition(cx, motion->getBoundingBox().getMinY() - kMotionLabelGap);
  Motion_Label = addChild(std::move(motion_label));
  // A box ticked while reduced motion is on, left of the label.
  auto check = engine::Sprite::createWithSpriteFrameName(Motion_Check_Name());
  check->setScale(0.6f);
  check->setAnchorPoint({1, 0.5f});
  Motion_Check = addChild(std::move(check));
  // Needs the label's final text and position as well as the check itself, so it comes after both.
  Place_Motion_Check();

  auto id = Cream_Label("", 24);
  id->setPosition(cx, H * 0.45f);
  Id_Label = addChild(std::move(id));
  Show_Id();

  auto cloud = Cream_Label("", 24);
  cloud->setPosition(cx, H * 0.4f);
  Cloud_Label = addChild(std::move(cloud));
  Show_Cloud_Date();
  // No snapshot yet: the date is the placeholder (or, before the record was loaded, empty).
  Cloud_Label->setVisible(cloud_offered && G.Cloud_Date[0] != 0 && std::strcmp(G.Cloud_Date, kNoCloudDate) != 0);

  Alarm.Init_Popup_Alarm(this, nullptr);
  Alarm_Connect.Init_Util_Alarm_Connect(this, nullptr);

  // Its lower right corner mirrors the back button's lower left corner.
  engine::MenuItemSprite* back = Buttons[static_cast<int>(Option_Button::Back)];
  const engine::Rect box = back->getBoundingBox();
  // The platform the game runs on: "android ver 1.0" on a phone, "linux ver 1.0" on the desktop, "web ver 1.0" in a browser.
  std::string version = Platform_Name() + " ver " + getVersionStrJNI();
  auto label = Cream_Label(version, 24);
  label->setAnchorPoint({1, 0});
  label->setPosition(W - box.origin.x, box.origin.y);
  Version_Label = addChild(std::move(label), kVersionZ);
  return true;
}

// Keys and touches are connected here rather than in init, so the handlers below are not yet
// registered while the transition is running.
void Scene_Option::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  // Touches go to the language list when it is open; none reaches the screens below.
  Screen_Touches touches;
  touches.down = [this](engine::Vec2 p) { Language_Popup.Touch_Down(p); };
  touches.move = [this](engine::Vec2 p) { Language_Popup.Touch_Move(p); };
  touches.up = [this](engine::Vec2 p) { Language_Popup.Touch_Up(p); };
  Add_Screen_Input(*this, Input_Enabled, [this](engine::KeyCode k) { Key_Released(k); }, std::move(touches));
}

// Switching the menu off also makes updateTime_Process look for sign-in and sign-out answers. The
// null test covers a call before init has built the menu.
void Scene_Option::Set_Run(bool run) {
  if (Menu) Menu->setEnabled(run);
}

bool Scene_Option::Nothing_Open() const {
  return !Language_Popup.Get_Visible() && !Alarm.Get_Visible() && !Alarm_Connect.Get_Visible();
}

// The check is placed after the new text is set, since the label's left edge moves with its width.
void Scene_Option::Refresh_Language() {
  Title->setString(G.Text.Get_Text(107));
  Motion_Label->setString(G.Text.Get_Text(kMotionText));
  Place_Motion_Check();
  Show_Cloud_Date();
}

// A null, empty or unacceptable id all end as an empty label.
void Scene_Option::Show_Id() {
  const char* id = G.Get_UUID();
  if (id && id[0] && !Is_Acceptable_Cs_Id(id)) {
    // A damaged "id.txt": its bytes would only garble the label.
    engine::log("===>> Scene_Option : the stored customer-service id is not readable; it is not shown");
    id = nullptr;
  }
  Id_Label->setString(id && id[0] ? format("User ID(%s)", id) : std::string());
}

// Sets the text only; whether the label is visible is decided by init and the poll.
void Scene_Option::Show_Cloud_Date() {
  Cloud_Label->setString(format("%s\n%s", G.Text.Get_Text(120), G.Cloud_Date));
}

void Scene_Option::Show_Alarm(int type, int next) {
  Alarm.Set_Type(type, next);
  Alarm.Set_Visible(true);
}

void Scene_Option::Callback_Sound(engine::Node*) {
  // Any value but 0 counts as on, so a press always switches.
  const bool on = G.Option.Get_Volume() != 0;
  // The earlier level is not kept: a volume of 3 goes to 0 and the next press makes it 1.
  G.Option.Set_Volume(on ? 0 : 1);
  Sound_Icon->setSpriteFrame(std::string(Sound_Icon_Name()));
  G.Option.Save();
  // After the change: silent when switching off.
  G.Sound_Play("SOUND_BUTTON.wav");
}

void Scene_Option::Callback_Language(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Language_Popup.Set_Visible(true);
}

void Scene_Option::Callback_CS(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  configReq();
}

void Scene_Option::Callback_Sign(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  if (!bSigned && G.GooglePlay_Connecting == kSignIdle) {
    // Set before the call, so an answer written during Google_LogIn itself is not overwritten by
    // the waiting value.
    G.GooglePlay_Connecting = kSignWaiting;
    Google_LogIn();
  } else if (bSigned && G.GooglePlay_DisConnecting == kSignIdle) {
    G.GooglePlay_DisConnecting = kSignWaiting;
    Google_LogOut();
  }
  // Blocks further presses until the answer is in, and lets the poll see that answer.
  Set_Run(false);
}

void Scene_Option::Callback_Save(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  if (!isOnlineJNI()) {
    Show_Alarm(kAlarmOffline);
    return;
  }
  // Stays up until the poll finds a save result and hides it.
  Alarm_Connect.Set_Visible(true);
  G.Info.Save_Cloud();
}

void Scene_Option::Callback_Load(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  if (!isOnlineJNI()) {
    Show_Alarm(kAlarmOffline);
    return;
  }
  // Only puts the question; this method does not start the load.
  Show_Alarm(kAlarmCloudLoadQuestion);
  Set_Run(false);
}

void Scene_Option::Callback_Back(engine::Node*) {
  if (Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  Leave_For_Tower(Leaving, "Scene_Option");
}

void Scene_Option::Callback_Motion(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  G.Option.Set_Reduced_Motion(!G.Option.Get_Reduced_Motion());
  Motion_Icon->setSpriteFrame(std::string(Motion_Icon_Name()));
  Motion_Check->setSpriteFrame(std::string(Motion_Check_Name()));
  G.Option.Save();
}

// The check is anchored at the middle of its right side, so with the label starting at x 200 its
// right edge lands at 192.
void Scene_Option::Place_Motion_Check() {
  const engine::Rect label = Motion_Label->getBoundingBox();
  Motion_Check->setPosition(label.getMinX() - kMotionLabelGap * 0.5f, label.getMidY());
}

void Scene_Option::Key_Released(engine::KeyCode key) {
  if (key != engine::KeyCode::BACK) return;
  // The open popup closes first.
  if (Language_Popup.Get_Visible()) {
    Language_Popup.Callback_Close(nullptr);
    return;
  }
  if (Alarm.Get_Visible()) {
    Alarm.Key_Back();
    return;
  }
  Callback_Back(nullptr);
}

// Ignores the scheduler's delta and gives the language popup the one from Get_Time_Delta.
void Scene_Option::updateTime_Process(float) {
  const float dt = Get_Time_Delta();
  Language_Popup.Process(dt);

  if (Menu && !Menu->isEnabled()) {
    if (G.GooglePlay_Connecting >= 0) {
      const int result = G.GooglePlay_Connecting;
      // With a popup open the menu stays off, yet the answer is still used up below.
      if (Nothing_Open()) Set_Run(true);
      // Only 1 counts as success; a 0, for instance, is logged and leaves the icon and bSigned
      // alone.
      if (result == 1) {
        Sign_Icon->setSpriteFrame(std::string("icon_google_out.png"));
        bSigned = true;
      } else {
        engine::log("===>> Scene_Option : sign-in failed (%d)", result);
      }
      G.GooglePlay_Connecting = kSignIdle;
    } else if (G.GooglePlay_DisConnecting >= 0) {
      // Any answer of 0 or more counts as signed out; there is no failure branch here.
      if (Nothing_Open()) Set_Run(true);
      Sign_Icon->setSpriteFrame(std::string("icon_google.png"));
      G.GooglePlay_DisConnecting = kSignIdle;
      bSigned = false;
    }
  }

  // The flag is cleared first, so one received date is shown and stored once.
  if (G.Cloud_Date_Received == 1) {
    G.Cloud_Date_Received = 0;
    Show_Cloud_Date();
    Cloud_Label->setVisible(true);
    G.Google_Cloud_Date_Save();
  }
  // Result 0 shows alarm type 4, anything above it type 5. Going back to -1 keeps the alarm from
  // opening again every frame.
  if (G.Cloud_Save_Result >= 0) {
    const int result = G.Cloud_Save_Result;
    Alarm_Connect.Set_Visible(false);
    Show_Alarm(result == 0 ? 4 : 5);
    G.Cloud_Save_Result = -1;
  }
  // Same pattern with types 8 and 9. It uses the same Alarm, so if both results arrive in one
  // frame, this type is the one set last.
  if (G.Cloud_Load_Result >= 0) {
    const int result = G.Cloud_Load_Result;
    Alarm_Connect.Set_Visible(false);
    Show_Alarm(result == 0 ? 8 : 9);
    G.Cloud_Load_Result = -1;
  }
}
