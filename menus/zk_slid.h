// A vertical drag scroller with inertia: it moves one layer's y with the
// finger, keeps it inside its range, lets it glide on after the finger lifts
// and tells the screen whether a touch was a tap. It draws nothing and does not
// own the layer; the screen forwards its touches and calls Process every frame.
#pragma once

#include <cstdint>

#include "engine/node.h"
#include "engine/types.h"

// Seconds since the previous call, from the engine's clock in milliseconds; 0
// on the first call. Its own reference, apart from Get_Time_Delta, and no
// reset when the application comes back from the background.
float Get_Slide_Time_Delta();
// The previous reading of Get_Slide_Time_Delta in milliseconds; 0 before the first call.
extern int32_t g_Slide_Tic_Time_Old;

class ZK_SLID {
 public:
  // A finger that stays within this many units of where it went down makes a tap.
  static constexpr float kTapSlop = 5;
  // Move events closer together than this count as the finger resting.
  static constexpr float kRestStep = 20;
  // A finger that rested longer than this before lifting leaves no inertia.
  static constexpr float kRestTime = 0.1f;
  // Inertia is this share of the finger's average speed, in units per frame.
  static constexpr float kInertiaShare = 0.05f;
  // Each second the inertia loses this many times itself (about 8 % a frame at 60 frames a second).
  static constexpr float kDecay = 5;

  // Direction 0: the layer's y runs from the limit (at most 0) up to 0.
  // Direction 1: it runs from 0 up to the limit (at least 0).
  void Init_ZK_SLID(engine::Node* layer, uint8_t direction, float limit);
  void Set_Hight_Sliding(float limit);
  // Places the layer at y, clamped into the range.
  void Set_Pos_Y(float y);
  engine::Node* Get_Layer() const { return Layer; }

  // Positions in the screen's coordinates; only y is used.
  void Touch_Down(const engine::Vec2& p);
  // Returns whether the touch is still a tap.
  bool Touch_Move(const engine::Vec2& p);
  // Returns true when the touch was a tap.
  bool Touch_Up(const engine::Vec2& p);
  // Once a frame with the frame's time step in seconds.
  void Process(float dt);

  // Moves the layer by dy at once (mouse wheel, page keys), within the range;
  // any inertia stops, as a new touch would stop it.
  void Scroll_By(float dy);

  float Get_Limit() const { return Limit; }
  float Get_Velocity() const { return Velocity; }
  bool Is_Dragging() const { return Dragging; }

 private:
  float Clamp(float y) const;
  static float Clamp_Limit(uint8_t direction, float limit);

  engine::Node* Layer = nullptr;
  uint8_t Direction = 0;
  bool Dragging = false;
  float Grab_Offset = 0;
  float Velocity = 0;
  // Seconds on the engine's clock at touch-down; after touch-up, the drag's
  // duration. Double: seconds since the epoch need more than a float's digits.
  double Down_Time = 0;
  float Drag_Distance = 0;
  bool Tap = false;
  float Tap_Start_Y = 0;
  float Limit = 0;
  float Last_Y = 0;
  float Still_Time = 0;
};
