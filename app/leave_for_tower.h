// The one way a screen goes back to the tower, and the input set-up the
// full-screen menus share.
#pragma once

#include <functional>

#include "engine/node.h"

namespace engine {
enum class KeyCode;
}

enum class Tower_Entry { Cut, Flip };

// Asks the director for the tower unless `leaving` is already set. `leaving` is
// the screen's own guard: it is set once the tower is on its way, so a second tap,
// key or close report does nothing. With no tower screen installed the screen
// stays, the guard stays clear and `screen` names who stayed in the log.
// True when the tower was asked for by this call.
bool Leave_For_Tower(bool& leaving, const char* screen, Tower_Entry entry = Tower_Entry::Cut);

// Where a screen's own touches go (design units); a cancelled touch ends as `up`.
struct Screen_Touches {
  std::function<void(engine::Vec2)> down, move, up;
};

// Once per screen (`installed` guards it): every touch that misses the buttons
// is claimed, goes to `touches` when given and reaches nothing below; every
// released key goes to `on_key`.
void Add_Screen_Input(engine::Node& screen, bool& installed, std::function<void(engine::KeyCode)> on_key,
                      Screen_Touches touches = {});
