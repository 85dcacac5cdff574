// Shared by the tests of the progress records and files, on the model floor
// alone: the model's services over a fresh writable folder and a simulated
// clock, a progress record and options of the test's own, a log recorder and
// byte-level file helpers. No director, no global context.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/log.h"
#include "progress/game_info.h"
#include "progress/zk_option.h"
#include "tests/support/log_capture.h"
#include "tests/support/model_services_fixture.h"
#include "tests/support/record_bytes.h"

class Records_Test : public ::testing::Test {
 protected:
  std::string Data_File(const char* name) const { return services_.Data_File(name); }
  const std::string& Data_Dir() const { return services_.Data_Dir(); }

  Model_Services_Fixture services_;
  LogCapture log_{LogCapture::Echo::Silent};
  Game_Info Info;
  ZK_Option Option;
};
