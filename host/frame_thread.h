// Hands host answers to the thread that runs the frame loop. A phone host
// calls back on its own threads; the game's state is only touched by the frame
// thread, so work from anywhere else waits in the director's queue and runs,
// in arrival order, at the start of the next frame.
#pragma once

#include <functional>

// The calling thread runs the frame loop (the desktop program's main thread,
// the render thread of a phone).
void Host_Bind_Frame_Thread();
bool Host_On_Frame_Thread();
// Runs `work` now on the frame thread or when no engine runs yet; otherwise
// queues it for the next frame.
void Run_On_Frame_Thread(std::function<void()> work);
