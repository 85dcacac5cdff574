// The form the editor's two settings popups are built on, on the editor at
// z-order 999: a full-screen grey backdrop, a column of field buttons from the
// top (their labels are the popup's to write), "적용" and "닫기" under them and
// a help text below those.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/menu.h"

namespace engine {
class Label;
}  // namespace engine

class Game_Tool;

struct Settings_Form {
  engine::Node* Root = nullptr;
  engine::Menu* Menu = nullptr;
  std::vector<engine::MenuItemSprite*> Fields;  // from the top, each tagged with its index
  engine::MenuItemSprite* Apply_Button = nullptr;
  engine::MenuItemSprite* Close_Button = nullptr;
  engine::Label* Help = nullptr;
};

// A field button plays the button sound, then calls `on_field` with its index;
// "적용" and "닫기" call theirs straight away (they play the sound themselves).
Settings_Form Build_Settings_Form(Game_Tool* tool, int fields,
                                  std::function<void(int field, engine::Node* sender)> on_field,
                                  engine::MenuItem::Callback on_apply, engine::MenuItem::Callback on_close,
                                  const std::string& help);
