// Going to the background during a stage shows that stage's pause popup. The
// stage scene lives in the maze module; it installs the function that does it.
#pragma once

#include <functional>

class Scene_Stage;

void Show_Stage_Pause(Scene_Stage* scene);
void Set_Show_Stage_Pause(std::function<void(Scene_Stage*)> fn);
