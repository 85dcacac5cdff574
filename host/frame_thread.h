// Hands host answers to the thread that runs the frame loop. A phone host
// calls back on its own threads; the game's state is only touched by the frame
// thread, so work from any other thread waits in the host bridge's queue and
// runs, in arrival order, when the current director next drains it (each frame).
// When that director goes, what still waits is dropped.
#pragma once

#include <functional>

// The calling thread runs the frame loop (the desktop program's main thread,
// the render thread of a phone). Hosts bind before their first answer can come.
void Host_Bind_Frame_Thread();
bool Host_On_Frame_Thread();
// Runs `work` now on the bound frame thread; from any other thread (or before
// any thread is bound) queues it for the next frame.
void Run_On_Frame_Thread(std::function<void()> work);
