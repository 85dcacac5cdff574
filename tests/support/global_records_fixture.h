// Shared by the screen floor's tests of the records and state files that the
// global context holds: a headless engine with a fresh writable folder and G
// back at its start values, a log recorder and byte-level file helpers.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/globals.h"
#include "engine/atomic_file.h"
#include "engine/log.h"
#include "tests/support/headless.h"
#include "tests/support/log_capture.h"
#include "tests/support/record_bytes.h"

// A headless engine with its own writable folder, and G reset before and after.
class Global_Records_Test : public ::testing::Test {
 protected:
  Global_Records_Test() { G.Reset(); }
  ~Global_Records_Test() override {
    engine::setAtomicWriteFailureForTests(false);
    G.Reset();
  }
  std::string Data_File(const char* name) const { return engine_.dataDir() + "/" + name; }

  Headless_Engine engine_{0, 0};
  LogCapture log_{LogCapture::Echo::Silent};
};
