// The design area, in design units: every screen is laid out in it, touches
// and positions are given in it, and the frame shows it whole, scaled to fit
// and letterboxed (a frame of another shape shows more around it).
#pragma once

#include "engine/types.h"

namespace engine {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;
constexpr Size kDesignSize{kDesignWidth, kDesignHeight};

}  // namespace engine
