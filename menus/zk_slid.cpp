/*
 * Turns a finger's drag into movement of one layer, then into a glide. Touch_Down records where
 * the drag starts, Touch_Move moves the layer and times any rest, and Touch_Up sets the velocity
 * that Process spends frame by frame. Every position set here passes through Clamp, so the layer
 * cannot be moved out of its range.
 */
#include "menus/zk_slid.h"

#include <cmath>

#include "engine/director.h"

int32_t g_Slide_Tic_Time_Old = 0;

namespace {

int64_t Now_Micros() {
  engine::Director* d = engine::Director::getInstance();
  return d ? d->getClock().nowMicros() : 0;
}

double Now_Seconds() { return static_cast<double>(Now_Micros()) * 1e-6; }

}  // namespace

float Get_Slide_Time_Delta() {
  int64_t micros = Now_Micros();
  int64_t seconds = micros / 1000000, rest = micros % 1000000;
  // Milliseconds in 32 bits: the product wraps, and only differences are used.
  int32_t now = static_cast<int32_t>(static_cast<uint32_t>(seconds * 1000 + rest / 1000));
  float step = 0;
  // Subtracting as unsigned keeps the step right across the wrap: from 2147483647 to -2147483648
  // is 1 ms.
  if (g_Slide_Tic_Time_Old != 0)
    step = static_cast<float>(
               static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(g_Slide_Tic_Time_Old))) *
           0.001f;
  g_Slide_Tic_Time_Old = now;
  return step;
}

// A limit of the wrong sign becomes 0, which pins the layer at 0.
float ZK_SLID::Clamp_Limit(uint8_t direction, float limit) {
  if (direction == 1) return limit < 0 ? 0 : limit;
  return limit > 0 ? 0 : limit;
}

void ZK_SLID::Init_ZK_SLID(engine::Node* layer, uint8_t direction, float limit) {
  Layer = layer;
  Direction = direction;
  Limit = Clamp_Limit(direction, limit);
}

// The layer is not moved; a new limit takes effect at the next move.
void ZK_SLID::Set_Hight_Sliding(float limit) { Limit = Clamp_Limit(Direction, limit); }

float ZK_SLID::Clamp(float y) const {
  if (Direction == 0) {
    if (y >= 0) return 0;
    return y < Limit ? Limit : y;
  }
  if (y < 0) return 0;
  return y > Limit ? Limit : y;
}

void ZK_SLID::Set_Pos_Y(float y) {
  if (Layer) Layer->setPositionY(Clamp(y));
}

void ZK_SLID::Touch_Down(const engine::Vec2& p) {
  if (!Layer) return;
  Dragging = true;
  // Layer at -100 and finger at 300 give -400; moving the finger to 350 puts the layer at -50.
  Grab_Offset = Layer->getBoundingBox().origin.y - p.y;
  Velocity = 0;
  Down_Time = Now_Seconds();
  // Holds the starting y until Touch_Up turns it into the distance.
  Drag_Distance = p.y;
  Tap = true;
  Tap_Start_Y = p.y;
  Last_Y = p.y;
  Still_Time = 0;
}

bool ZK_SLID::Touch_Move(const engine::Vec2& p) {
  if (!Layer) return false;
  if (!Dragging) return Tap;
  Layer->setPositionY(Clamp(p.y + Grab_Offset));
  if (Tap && std::abs(Tap_Start_Y - p.y) >= kTapSlop) Tap = false;
  // The reference is not reset at touch-down: the first move of a drag
  // measures from the last move of the one before.
  float dt = Get_Slide_Time_Delta();
  if (std::abs(Last_Y - p.y) < kRestStep)
    Still_Time += dt;
  else
    Still_Time = 0;
  Last_Y = p.y;
  return Tap;
}

bool ZK_SLID::Touch_Up(const engine::Vec2& p) {
  if (!Layer || !Dragging) return false;
  if (Still_Time > kRestTime) Drag_Distance = 0;
  if (Drag_Distance == 0) {
    Velocity = 0;
  } else {
    Down_Time = Now_Seconds() - Down_Time;
    Drag_Distance = Drag_Distance - p.y;
    if (Down_Time == 0) Down_Time = 0.1;
    // From y 100 to 300 in 0.5 s: the distance is -200, so the velocity is 20 units a frame.
    Velocity = -(Drag_Distance / static_cast<float>(Down_Time)) * kInertiaShare;
  }
  Dragging = false;
  if (Tap && std::abs(Tap_Start_Y - p.y) < kTapSlop) {
    Tap = false;
    return true;
  }
  return false;
}

void ZK_SLID::Process(float dt) {
  if (!Layer || Velocity == 0) return;
  // At velocity 20 and dt 0.02 this leaves 18. A dt above 0.2 would flip the sign, hence the check
  // below.
  float v = Velocity - Velocity * kDecay * dt;
  // The decay never turns the glide round.
  if ((Velocity < 0 && v >= 0) || (Velocity > 0 && v <= 0)) v = 0;
  Velocity = v;
  Layer->setPositionY(Clamp(Layer->getPositionY() + v));
}

void ZK_SLID::Scroll_By(float dy) {
  if (!Layer || Dragging) return;
  Velocity = 0;
  Layer->setPositionY(Clamp(Layer->getPositionY() + dy));
}
