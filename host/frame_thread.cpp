#include "host/frame_thread.h"

#include <atomic>
#include <thread>

#include "engine/director.h"

namespace {
// The frame thread's id; a default id means "not bound yet".
std::atomic<std::thread::id> g_Frame_Thread{std::thread::id()};
}  // namespace

void Host_Bind_Frame_Thread() { g_Frame_Thread = std::this_thread::get_id(); }

bool Host_On_Frame_Thread() { return g_Frame_Thread.load() == std::this_thread::get_id(); }

void Run_On_Frame_Thread(std::function<void()> work) {
  engine::Director* director = engine::Director::getInstance();
  if (!director || Host_On_Frame_Thread()) {
    work();
    return;
  }
  director->getMainThreadQueue().post(std::move(work));
}
