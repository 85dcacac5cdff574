// The option screen, reached from the tower: sound, language, customer
// service, sign-in to the game service, cloud save and load, and back. It
// shows the customer-service id, the date of the last cloud snapshot and the
// version. It owns the language popup, the alarm popup and the connecting
// overlay, and polls the host's answers every frame.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "menus/popup_alarm.h"
#include "menus/popup_language.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Sprite;
class SpriteFrameCache;
struct HttpResponse;
enum class KeyCode;
}  // namespace engine

// Formats into a large buffer from the heap; an empty text when none can be had.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The buttons, in the menu's order.
enum class Option_Button { Sound, Language, Customer_Service, Sign, Cloud_Save, Cloud_Load, Back, Motion, Count };

class Scene_Option : public engine::Layer {
 public:
  static std::unique_ptr<engine::Scene> createScene();
  static std::unique_ptr<Scene_Option> create();
  bool init();
  void onEnterTransitionDidFinish() override;

  // Enables or disables the buttons.
  void Set_Run(bool run);
  // Shows the texts again after a change of language.
  void Refresh_Language();
  Util_Alarm_Connect* Get_Util_Alarm_Connect() { return &Alarm_Connect; }

  void Callback_Sound(engine::Node* sender);
  void Callback_Language(engine::Node* sender);
  void Callback_CS(engine::Node* sender);
  void Callback_Sign(engine::Node* sender);
  void Callback_Save(engine::Node* sender);
  void Callback_Load(engine::Node* sender);
  void Callback_Back(engine::Node* sender);
  // Reduced motion on and off: the player's own choice from then on, saved with the options.
  void Callback_Motion(engine::Node* sender);

  // The customer-service exchange with the configuration server.
  void configReq();
  void onHttpReqCompleted(engine::Node* node, const engine::HttpResponse* response);
  void readJSON(const std::string& text);

  void updateTime_Process(float dt);

  // For tests.
  engine::Menu* Get_Menu() const { return Menu; }
  engine::MenuItemSprite* Get_Button(Option_Button b) const { return Buttons[static_cast<int>(b)]; }
  engine::Sprite* Get_Sound_Icon() const { return Sound_Icon; }
  engine::Sprite* Get_Sign_Icon() const { return Sign_Icon; }
  engine::Sprite* Get_Motion_Icon() const { return Motion_Icon; }
  engine::Label* Get_Motion_Label() const { return Motion_Label; }
  engine::Sprite* Get_Motion_Check() const { return Motion_Check; }
  engine::Label* Get_Title() const { return Title; }
  engine::Label* Get_Id_Label() const { return Id_Label; }
  engine::Label* Get_Cloud_Label() const { return Cloud_Label; }
  engine::Label* Get_Version_Label() const { return Version_Label; }
  Popup_Language& Get_Popup_Language() { return Language_Popup; }
  Popup_Alarm& Get_Popup_Alarm() { return Alarm; }
  bool Get_Signed() const { return bSigned; }

 private:
  void Key_Released(engine::KeyCode key);
  void Show_Alarm(int type, int next = -1);
  void Show_Cloud_Date();
  void Show_Id();
  // Whether no popup or overlay holds the buttons off.
  bool Nothing_Open() const;

  engine::SpriteFrameCache* Frame_Cache = nullptr;
  engine::Label* Title = nullptr;
  engine::Menu* Menu = nullptr;
  engine::Sprite* Sound_Icon = nullptr;
  Popup_Language Language_Popup;
  engine::Sprite* Sign_Icon = nullptr;
  engine::Sprite* Motion_Icon = nullptr;
  engine::Label* Motion_Label = nullptr;
  engine::Sprite* Motion_Check = nullptr;
  void Place_Motion_Check();
  bool bSigned = false;
  engine::Label* Id_Label = nullptr;
  engine::Label* Cloud_Label = nullptr;
  Popup_Alarm Alarm;
  Util_Alarm_Connect Alarm_Connect;
  bool Leaving = false;

  engine::Label* Version_Label = nullptr;
  engine::MenuItemSprite* Buttons[static_cast<int>(Option_Button::Count)] = {};
  bool Input_Enabled = false;
  // An exchange's answer that arrives after the screen has gone finds this expired.
  std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
};
