// The game's buttons: a menu item whose normal, selected and disabled images are
// one picture from the sprite sheet, with an optional icon centred on it.
#pragma once

#include <memory>

#include "engine/menu.h"
#include "engine/sprite.h"

// `icon` may be null; `icon_out`, when given, receives the icon sprite.
std::unique_ptr<engine::MenuItemSprite> Make_Picture_Button(const char* picture, const char* icon,
                                                            engine::MenuItem::Callback callback,
                                                            engine::Sprite** icon_out = nullptr);
