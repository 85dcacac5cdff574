// A headless engine, a recording host and the reference server on 127.0.0.1,
// shared by the client's tests.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/globals.h"
#include "host/frame_thread.h"
#include "host/host_bridge.h"
#include "host/recording_host.h"
#include "online/model/online_setting.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"
#include "tools/reference_server/reference_server.h"

constexpr const char* kTestGameId = "0a1b2c3d4e5";
constexpr const char* kTestConfigId = "0a1b2c3d4e5_f6a7b8c9d0e";

class Online_Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    G.Reset();
    Host_Bind_Frame_Thread();
    auto host = std::make_unique<Recording_Host>();
    host_ = host.get();
    Host_Install(std::move(host));
    Online_Setting_Info setting;
    setting.Game_Id = kTestGameId;
    setting.Config_Id = kTestConfigId;
    Set_Online_Setting(setting);
  }
  void TearDown() override {
    server_.Stop();
    Set_Online_Server("");
    Set_Online_Setting(Online_Setting_Info());
    Host_Install(nullptr);
  }

  // Serves `data` (a reference server data document) and points the game at it.
  void Serve(const std::string& data) {
    std::string error;
    ASSERT_TRUE(server_.Set_Data(data, ".", &error)) << error;
    ASSERT_GT(server_.Start("127.0.0.1", 0), 0);
    Set_Online_Server(server_.Base_Url());
  }

  // Runs frames until `done` holds; the time limit only stops a hung test.
  bool Run_Until(const std::function<bool()>& done) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > give_up) return false;
      engine_.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool Logged(const std::string& part) const { return log_.contains(part); }

  Headless_Engine engine_{0, 0};
  Reference_Server server_;
  Recording_Host* host_ = nullptr;
  // Lines arrive from the HTTP worker as well as from the frame thread.
  LogCapture log_;
};
