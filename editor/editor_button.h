// The editor's buttons: three plain grey rectangles (normal, selected,
// disabled) of the given size with a centred label, its child with tag 1.
#pragma once

#include <memory>
#include <string>

#include "engine/menu.h"

constexpr int kEditorLabelTag = 1;

std::unique_ptr<engine::MenuItemSprite> Make_Editor_Button(const std::string& text, float width, float height,
                                                           engine::MenuItem::Callback callback,
                                                           float font_size = 24);
