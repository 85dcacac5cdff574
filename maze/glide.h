// How long the stage view's glides take: their full time, or a quarter of it
// while the player (or the device) asks for reduced motion.
#pragma once

#include "app/globals.h"

constexpr float kReducedGlideShare = 0.25f;

inline float Glide_Seconds(float full) { return G.Option.Get_Reduced_Motion() ? full * kReducedGlideShare : full; }
