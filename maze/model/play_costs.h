// What the stage clock charges a way through a maze as the game plays it: the
// character's walk, a move exit's view glide and the few frames between the
// character stopping and the next swipe taking effect. The autoplay's planner,
// the stage measure and the editor's checks all cost a way by these, so the
// quickest way each finds is the same way.
#pragma once

// The character walks seven cells a second.
constexpr float kCellsPerSecond = 7.0f;
// A move exit's view glide, during which the stage clock runs.
constexpr float kViewMoveSeconds = 1.0f;
// A swipe costs a little, so that of two equally quick ways the one with fewer stops wins.
constexpr float kSwipeSeconds = 0.05f;
