// The splash: the three screens it can lead to, and its wait while the
// configuration download runs.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include "app/hello_world.h"
#include "app/scene_term.h"
#include "online/model/online_setting.h"
#include "menus/scene_daily_bonus.h"
#include "tests/support/start_screen_fixture.h"
#include "tests/support/case_names.h"

namespace {

enum class Screen { Terms, Daily_Bonus, Tower };

struct Splash_Case {
  const char* device_language;  // the first launch picks the game's language from it
  bool terms_agreed;
  bool bonus_taken_today;
  Screen expected;
};

class SplashTest : public Start_Screen_Test, public ::testing::WithParamInterface<Splash_Case> {};

TEST_P(SplashTest, TheSplashPushesTermsDailyBonusOrTower) {
  const Splash_Case& c = GetParam();
  std::snprintf(G.Language_My, sizeof G.Language_My, "%s", c.device_language);
  if (c.terms_agreed) Write_Data_File("Terms.txt", Le32(2));
  if (c.bonus_taken_today) Write_Data_File("Bonus.txt", Bonus_Bytes_For_Today());
  engine_.director().runWithScene(HelloWorld::createScene());
  engine_.step(3);

  // The splash stays beneath whatever it pushed.
  EXPECT_EQ(engine_.director().getSceneCount(), 2u);
  EXPECT_EQ(Running<Scene_Term>() != nullptr, c.expected == Screen::Terms);
  EXPECT_EQ(Running<Scene_Daily_Bonus>() != nullptr, c.expected == Screen::Daily_Bonus);
  EXPECT_EQ(Tower_Running(), c.expected == Screen::Tower);
  EXPECT_EQ(towers_, c.expected == Screen::Tower ? 1 : 0);
  // The daily check is made only past the terms, and always stores today.
  if (c.expected != Screen::Terms) {
    EXPECT_EQ(Read_Data_File("Bonus.txt"), Bonus_Bytes_For_Today());
  }
}

INSTANTIATE_TEST_SUITE_P(
    FirstScreens, SplashTest,
    ::testing::Values(Splash_Case{"ko", false, false, Screen::Terms},
                      Splash_Case{"ko", false, true, Screen::Terms},
                      Splash_Case{"ko", true, false, Screen::Daily_Bonus},
                      Splash_Case{"en", false, false, Screen::Daily_Bonus},
                      Splash_Case{"ko", true, true, Screen::Tower},
                      Splash_Case{"ja", false, true, Screen::Tower}),
    [](const ::testing::TestParamInfo<Splash_Case>& info) {
      const Splash_Case& c = info.param;
      return Case_Name(std::string(c.device_language) + (c.terms_agreed ? " terms agreed" : " terms new") +
                       (c.bonus_taken_today ? " bonus taken" : " bonus due"));
    });

// An empty "Option.txt" beside a saved game, with no copy to restore: the
// options start in the device's language, so an English player is not shown
// the Korean terms.
TEST_F(Start_Screen_Test, AnEmptyOptionFileGivesTheDevicesLanguageNotTheKoreanTerms) {
  std::snprintf(G.Language_My, sizeof G.Language_My, "%s", "en");
  Write_Data_File("Game.txt", Le32(3) + Le32(5) + Le32(2) + std::string(400, '\0') + Le32(0));
  Write_Data_File("Option.txt", "");
  engine_.director().runWithScene(HelloWorld::createScene());
  engine_.step(3);
  EXPECT_EQ(Running<Scene_Term>(), nullptr);
  EXPECT_NE(Running<Scene_Daily_Bonus>(), nullptr);
  EXPECT_EQ(G.Option.Get_Language(), 13);
  EXPECT_EQ(G.Info.Get_Stage(), 3);
}

// A save killed mid-write leaves its temporary file; the next start removes it
// (but never one a running writer owns) before any record is read.
TEST_F(Start_Screen_Test, TheSplashRemovesTheTemporaryFilesOfWritersThatEnded) {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  const std::string dead = "Game.txt." + std::to_string(child) + ".0.5eed.tmp";
  const std::string live = "Game.txt." + std::to_string(getppid()) + ".1.5eed.tmp";
  Write_Data_File(dead, "torn");
  Write_Data_File(live, "being written");
  engine_.director().runWithScene(HelloWorld::createScene());
  engine_.step(1);
  EXPECT_FALSE(std::ifstream(engine_.dataDir() + "/" + dead));
  EXPECT_EQ(Read_Data_File(live), "being written");
}

// A server that takes connections and never answers, until it is closed.
class Silent_Server {
 public:
  Silent_Server() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0)
      return;
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~Silent_Server() { Close(); }
  // Connections waiting in the queue are reset, which ends the request.
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

TEST_F(Start_Screen_Test, TheSplashWaitsWhileTheDownloadRunsHoweverLongItTakes) {
  Silent_Server server;
  ASSERT_GT(server.Port(), 0);
  Set_Online_Server("http://127.0.0.1:" + std::to_string(server.Port()));
  std::snprintf(G.Language_My, sizeof G.Language_My, "en");
  engine_.director().runWithScene(HelloWorld::createScene());
  engine_.step();
  ASSERT_EQ(G.RB.Get_DownLoad(), 1);

  // Ten minutes of frames: the request is still out, the splash stays alone.
  engine_.run(600);
  EXPECT_EQ(G.RB.Get_DownLoad(), 1);
  EXPECT_EQ(engine_.director().getSceneCount(), 1u);
  EXPECT_EQ(Running<HelloWorld>() != nullptr, true);

  // Once the request fails the splash moves on.
  server.Close();
  auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (G.RB.Get_DownLoad() != 0 && std::chrono::steady_clock::now() < give_up) {
    engine_.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  engine_.step(2);
  Set_Online_Server("");
  EXPECT_EQ(G.RB.Get_DownLoad(), 0);
  EXPECT_NE(Running<Scene_Daily_Bonus>(), nullptr);
}

}  // namespace
