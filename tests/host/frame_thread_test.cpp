// The host bridge's queue to the frame thread: answers from any number of host
// threads run on the frame thread only, in each thread's order; before any
// engine runs they wait; when the engine goes they are dropped.
#include "host/frame_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/globals.h"
#include "host/host_callbacks.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"

namespace {

class FrameThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    G.Reset();
    Host_Bind_Frame_Thread();
  }
  void TearDown() override { G.Reset(); }
};

struct Ran {
  int thread;
  int number;
  std::thread::id on;
};

TEST_F(FrameThreadTest, AnswersFromSeveralThreadsRunOnTheFrameThreadInEachThreadsOrder) {
  constexpr int kThreads = 4, kEach = 250;
  Headless_Engine engine(0, 0);
  const std::thread::id frame_thread = std::this_thread::get_id();
  std::vector<Ran> ran;  // only the frame thread touches it
  std::atomic<int> started{0};
  std::vector<std::thread> hosts;
  for (int t = 0; t < kThreads; ++t) {
    hosts.emplace_back([t, &ran, &started] {
      ++started;
      for (int n = 0; n < kEach; ++n) {
        Run_On_Frame_Thread([t, n, &ran] { ran.push_back({t, n, std::this_thread::get_id()}); });
        // Real answers too: they write the game's state, which only the frame thread may.
        LanguageMy(n % 2 ? "ja" : "ko");
      }
    });
  }
  // Frames run while the hosts post.
  while (started.load() < kThreads) engine.step();
  for (int i = 0; i < 20; ++i) engine.step();
  for (std::thread& h : hosts) h.join();
  engine.step();

  ASSERT_EQ(ran.size(), static_cast<size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const Ran& r : ran) {
    EXPECT_EQ(r.on, frame_thread);
    EXPECT_EQ(r.number, next[static_cast<size_t>(r.thread)]++) << "thread " << r.thread;
  }
  EXPECT_TRUE(std::string(G.Language_My) == "ja" || std::string(G.Language_My) == "ko");
}

TEST_F(FrameThreadTest, BeforeAnyEngineRunsAHostThreadsAnswerWaitsForTheFirstFrame) {
  std::thread host([] {
    LanguageMy("th");
    StorageDirectory("/data/user/0/game");
  });
  host.join();
  EXPECT_STREQ(G.Language_My, "");
  EXPECT_STREQ(G.Storage_Directory, "");
  Headless_Engine engine(0, 0);
  engine.director().runPostedWork();
  EXPECT_STREQ(G.Language_My, "th");
  EXPECT_STREQ(G.Storage_Directory, "/data/user/0/game");
}

TEST_F(FrameThreadTest, AnswersStillWaitingWhenTheEngineGoesAreDroppedWithALogLine) {
  LogCapture log;
  auto engine = std::make_unique<Headless_Engine>(0, 0);
  std::thread host([] {
    ContryKr(1);
    TestSignIn(7);
  });
  host.join();
  engine.reset();
  EXPECT_TRUE(log.contains("2 host answers dropped with the engine")) << log.all();

  Headless_Engine next(0, 0);
  next.step();
  EXPECT_EQ(G.Country_KR, 0);
  EXPECT_EQ(G.GooglePlay_Touch, -1);
}

TEST_F(FrameThreadTest, OnTheFrameThreadAnAnswerRunsAtOnce) {
  Headless_Engine engine(0, 0);
  bool ran = false;
  Run_On_Frame_Thread([&ran] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST_F(FrameThreadTest, OnlyTheCurrentDirectorRunsTheHostsAnswers) {
  Headless_Engine first(0, 0);
  Headless_Engine second(0, 0);
  std::thread host([] { ContryKr(1); });
  host.join();
  first.step();
  EXPECT_EQ(G.Country_KR, 0);
  second.step();
  EXPECT_EQ(G.Country_KR, 1);
}

}  // namespace
