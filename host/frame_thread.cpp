#include "host/frame_thread.h"

#include <atomic>
#include <thread>

#include "engine/director.h"
#include "engine/main_thread_queue.h"

namespace {
// The frame thread's id; a default id means "not bound yet".
std::atomic<std::thread::id> g_Frame_Thread{std::thread::id()};

// Made on first use and never destroyed: a host thread may still post while
// the program exits. The engine learns of it as it is made.
engine::MainThreadQueue& Host_Queue() {
  static engine::MainThreadQueue* const queue = [] {
    auto* made = new engine::MainThreadQueue();
    engine::Director::setHostQueue(made);
    return made;
  }();
  return *queue;
}
}  // namespace

void Host_Bind_Frame_Thread() {
  Host_Queue();
  g_Frame_Thread = std::this_thread::get_id();
}

bool Host_On_Frame_Thread() { return g_Frame_Thread.load() == std::this_thread::get_id(); }

void Run_On_Frame_Thread(std::function<void()> work) {
  if (Host_On_Frame_Thread()) {
    work();
    return;
  }
  Host_Queue().post(std::move(work));
}
