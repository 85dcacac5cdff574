/*
 * Shows two boxes and checks that each is kept in `shown()` and also written to the log as one
 * line.
 */
#include "engine/message_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/support/log_capture.h"

namespace {

TEST(MessageBoxTest, HeadlessBoxesAreLoggedAndRecordedInOrder) {
  auto capture = std::make_unique<LogCapture>();
  engine::MessageBox box;
  // The message comes first and the title second, while the logged line puts the title first, in
  // brackets.
  box.show("Maze_01 file Saved!!", "Stage Save!!");
  box.show("최대 블록 수 초과입니다.", "스테이지 만들기 알림");
  const std::vector<std::string> lines = capture->lines();
  capture.reset();

  ASSERT_EQ(box.shown().size(), 2u);
  EXPECT_EQ(box.shown()[0].title, "Stage Save!!");
  EXPECT_EQ(box.shown()[0].message, "Maze_01 file Saved!!");
  EXPECT_EQ(box.shown()[1].title, "스테이지 만들기 알림");
  EXPECT_EQ(box.shown()[1].message, "최대 블록 수 초과입니다.");
  const std::vector<std::string> expected = {"===>> MessageBox [Stage Save!!] Maze_01 file Saved!!",
                                             "===>> MessageBox [스테이지 만들기 알림] 최대 블록 수 초과입니다."};
  // Compares the whole list, so a missing, extra or reordered line fails too.
  EXPECT_EQ(lines, expected);

  box.clear();
  EXPECT_TRUE(box.shown().empty());
}

}  // namespace
