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
// With `takes` given, a touch that begins while it answers false is not the
// screen's: it goes on to what lies below, and its moves and end come not here.
struct Screen_Touches {
  std::function<void(engine::Vec2)> down, move, up;
  std::function<bool()> takes;
};

// Where a screen's keys go: `down` as a key goes down, `up` as it is let go.
struct Screen_Keys {
  std::function<void(engine::KeyCode)> down, up;
};

// Once per screen (`installed` guards it): every touch that misses the buttons
// is claimed (unless `touches.takes` says otherwise), goes to `touches` and
// reaches nothing below; the keys go to `keys`.
void Add_Screen_Input(engine::Node& screen, bool& installed, Screen_Keys keys, Screen_Touches touches = {});
// The same for a screen that acts on released keys alone.
void Add_Screen_Input(engine::Node& screen, bool& installed, std::function<void(engine::KeyCode)> on_key,
                      Screen_Touches touches = {});
