// How long the stage view's glides take: their full time, or a quarter of it
// while the player (or the device) asks for reduced motion.
#pragma once

#include "app/globals.h"
#include "maze/model/stage_opening.h"

inline float Glide_Seconds(float full) { return Glide_Seconds(full, G.Option.Get_Reduced_Motion()); }
