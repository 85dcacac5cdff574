// Going to the background during a stage shows that stage's pause popup. The
// stage scene lives in the maze module; it installs the function that does it.
#pragma once

#include <functional>

class Scene_Stage;

void Show_Stage_Pause(Scene_Stage* scene);
void Set_Show_Stage_Pause(std::function<void(Scene_Stage*)> fn);

// A desktop window losing the keyboard pauses a stage only while it is being played
// (not in its opening tour or on its result); the game keeps running.
void Pause_Stage_In_Play(Scene_Stage* scene);
void Set_Pause_Stage_In_Play(std::function<void(Scene_Stage*)> fn);
