// Start-up wiring of the stage screens: the scene factories that lower
// modules use to reach the stage, restart and ad scenes, and the pause popup
// shown when the application goes to the background during a stage.
#pragma once

// Installs Factories().Stage, .Restart and .Ad and the background pause hook.
void Install_Stage_Screens();

// `maze --stage N`: the start-up runs as usual, then stage N (1-400) opens
// instead of the screen the splash would have chosen. Call after every module
// has installed its start-up steps; false (nothing changed) for a number
// outside 1-400.
bool Open_Stage_At_Start(int stage);
