// `maze --editor [--stage N]`: the start-up runs as usual, then the stage
// editor opens (with stage N loaded when given) instead of the screen the
// splash would have chosen. No screen of the game leads to the editor.
#pragma once

// Call after every module has installed its start-up steps; `stage` 0 opens
// the editor on stage number 0, as it starts; false for a number beyond 400.
bool Open_Editor_At_Start(int stage);
