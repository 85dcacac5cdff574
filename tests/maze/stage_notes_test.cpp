// What a stage teaches a new player: the first stage's swipe cue until the
// first swipe, and one note the first time a stage holds a flag, a diamond, a
// spiral or a turned view, each remembered in "Notes.txt" across restarts.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>

#include "engine/label.h"
#include "engine/sprite.h"
#include "progress/seen_notes.h"
#include "tests/support/stage_screen_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/log_capture.h"

namespace {

using namespace screen_test;

// A corridor of six cells: entrance on 0, an exit of `kind` on cell 2 (a warp
// comes out on cell 4, a move exit keeps the view), the flag on cell 5.
Stage_File Corridor_With(int kind) {
  const std::vector<std::string> art = {"#############", "#...........#", "#############"};
  if (kind == OBJECT_ESCAPE) return Art_Stage(art, {{OBJECT_ENTRANCE, 0}, {OBJECT_ESCAPE, 5}});
  return Art_Stage(art, {{OBJECT_ENTRANCE, 0}, {kind, 2, {}, 4}, {OBJECT_ESCAPE, 5}});
}

std::string File_Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class StageNotesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target"; }
  // Opens the stage as the tower does and runs it into play.
  const Stage_Notes& Play(int number, const Stage_File& file) {
    h.Write(number, file);
    EXPECT_NE(h.Open(number), nullptr);
    EXPECT_TRUE(h.Until_Play());
    h.Step();
    return h.screen()->Get_Notes();
  }
  std::string Notes_File() const { return h.headless.dataDir() + "/Notes.txt"; }
  bool Cue_Shown(const Stage_Notes& notes) const {
    return notes.Get_Swipe_Cue() && notes.Get_Swipe_Cue()->isVisible() && notes.Get_Swipe_Arrow() &&
           notes.Get_Swipe_Arrow()->isVisible();
  }

  Screen_Harness h;
};

TEST_F(StageNotesTest, TheFirstStageCuesASwipeUntilTheFirstSwipeAndNeverAgain) {
  h.Write(1, Corridor());
  ASSERT_NE(h.Open(1), nullptr);
  EXPECT_EQ(h.screen()->Get_Notes().Get_Swipe_Cue(), nullptr);  // not over the opening
  ASSERT_TRUE(h.Until_Play());
  h.Step();
  const Stage_Notes& notes = h.screen()->Get_Notes();
  ASSERT_TRUE(Cue_Shown(notes));
  EXPECT_EQ(Label_Text(notes.Get_Swipe_Cue()), G.Text.Get_Text(133));
  // The arrow runs out of the entrance along its open way (right), by the character.
  const engine::Vec2 entrance = h.stage().Get_Block_Center(0);
  EXPECT_GT(notes.Get_Swipe_Arrow()->getPosition().x, entrance.x);
  EXPECT_FLOAT_EQ(notes.Get_Swipe_Arrow()->getRotation(), 90);

  // Waiting does not put it away; the swipe does, and it does not stop the run.
  h.Run(3);
  EXPECT_TRUE(Cue_Shown(notes));
  ASSERT_TRUE(h.Clear_Corridor());
  EXPECT_FALSE(notes.Showing());

  // Stage 1 again, as after a restart of the game: no cue.
  const Stage_Notes& again = Play(1, Corridor());
  EXPECT_EQ(again.Get_Swipe_Cue(), nullptr);
  EXPECT_FALSE(again.Showing());
}

TEST_F(StageNotesTest, AFirstStageLeftWithoutASwipeCuesAgain) {
  Play(1, Corridor());
  ASSERT_TRUE(Cue_Shown(h.screen()->Get_Notes()));
  const Stage_Notes& again = Play(1, Corridor());
  EXPECT_TRUE(Cue_Shown(again));
  // The flag's note was shown the first time: the second opening does not repeat it.
  EXPECT_TRUE(again.Get_Shown_Notes().empty());
}

TEST_F(StageNotesTest, OnlyTheFirstStageCues) {
  EXPECT_EQ(Play(2, Corridor()).Get_Swipe_Cue(), nullptr);
}

struct Note_Case {
  const char* name;
  int kind;          // the exit beside the flag, or a turned plus
  int number;        // stage number
  std::vector<int> notes;
};
void PrintTo(const Note_Case& c, std::ostream* os) { *os << c.name; }

class StageNoteKindTest : public StageNotesTest, public ::testing::WithParamInterface<Note_Case> {};

// Each kind's note shows the first time (after the flag's, met first) and is
// put away by a swipe; the same stage opened again shows none.
TEST_P(StageNoteKindTest, ANoteShowsTheFirstTimeAndNotAfterARestart) {
  const Note_Case c = GetParam();
  Play(3, Corridor());  // the flag is met first, on an ordinary stage
  const Stage_File file = c.kind < 0 ? Plus(1) : Corridor_With(c.kind);
  const Stage_Notes& notes = Play(c.number, file);
  ASSERT_EQ(notes.Get_Shown_Notes(), c.notes);
  for (size_t i = 0; i < c.notes.size(); ++i) {
    engine::Label* label = notes.Get_Note_Label(static_cast<int>(i));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(Label_Text(label), G.Text.Get_Text(Stage_Notes::Text_Of(c.notes[i])));
    EXPECT_LE(label->getBoundingBox().size.width, 720);
  }
  h.Swipe(c.kind < 0 ? DIR_UP : DIR_RIGHT);
  h.Step();
  EXPECT_FALSE(notes.Showing());

  Seen_Notes seen;
  ASSERT_TRUE(Load_Seen_Notes(seen));
  for (int note : c.notes) EXPECT_TRUE(seen.Has(note)) << note;
  EXPECT_TRUE(Play(c.number, file).Get_Shown_Notes().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, StageNoteKindTest,
                         ::testing::Values(Note_Case{"move_exit", OBJECT_MOVE, 6, {NOTE_MOVE}},
                                           Note_Case{"warp", OBJECT_WARP, 7, {NOTE_WARP}},
                                           Note_Case{"turned_view", -1, 8, {NOTE_TURNED}}),
                         [](const ::testing::TestParamInfo<Note_Case>& info) { return std::string(info.param.name); });

TEST_F(StageNotesTest, AStageWithSeveralNewThingsShowsEachOnItsOwnLine) {
  const Stage_Notes& notes = Play(6, Corridor_With(OBJECT_MOVE));
  ASSERT_EQ(notes.Get_Shown_Notes(), (std::vector<int>{NOTE_ESCAPE, NOTE_MOVE}));
  EXPECT_LT(notes.Get_Note_Label(0)->getPosition().y, notes.Get_Note_Label(1)->getPosition().y);
  EXPECT_FALSE(notes.Get_Note_Label(0)->getBoundingBox().intersectsRect(notes.Get_Note_Label(1)->getBoundingBox()));
}

// Every cell open but the grid's rim.
std::vector<std::string> Open_Grid(int cols, int rows) {
  std::vector<std::string> art(static_cast<size_t>(2 * rows + 1), std::string(static_cast<size_t>(2 * cols + 1), '.'));
  for (std::string& line : art) line.front() = line.back() = '#';
  art.front() = art.back() = std::string(static_cast<size_t>(2 * cols + 1), '#');
  return art;
}

// The notes stand at the foot of the play view, unless the character would stand under them there.
TEST_F(StageNotesTest, TheNotesKeepClearOfTheCharacter) {
  const Stage_Notes& foot = Play(9, Corridor());
  ASSERT_NE(foot.Get_Backing(), nullptr);
  EXPECT_LT(foot.Get_Backing()->getPositionY(), G.Screen_Center_Y);
  // A tall maze whose view shows its lowest row at the foot of the screen, the entrance there.
  const Stage_Notes& head = Play(10, Art_Stage(Open_Grid(4, 20), {{OBJECT_ENTRANCE, 77, {0, -100}}, {OBJECT_MOVE, 1, {0, -100}},
                                                                  {OBJECT_ESCAPE, 3}}));
  ASSERT_NE(head.Get_Backing(), nullptr);
  const engine::Rect band = head.Get_Backing()->getBoundingBox();
  EXPECT_GT(band.getMinY(), G.Screen_Center_Y);
  EXPECT_LE(band.getMaxY(), G.Screen_Center_Y + 640 - kStageBarHeight + 0.5f);
  for (size_t i = 0; i < head.Get_Shown_Notes().size(); ++i)
    EXPECT_TRUE(band.containsPoint(head.Get_Note_Label(static_cast<int>(i))->getPosition())) << i;
}

TEST_F(StageNotesTest, ADamagedNotesFileIsLoggedAndCountsAsNothingSeenAndOtherSavesStay) {
  Play(6, Corridor_With(OBJECT_MOVE));
  const std::string whole = File_Bytes(Notes_File());
  ASSERT_EQ(whole.size(), static_cast<size_t>(kSeenNotesFileSize));
  const std::string progress = "the player's progress";
  std::ofstream(h.headless.dataDir() + "/Game.txt", std::ios::binary | std::ios::trunc) << progress;
  std::string flipped = whole;
  flipped[4] = static_cast<char>(flipped[4] ^ 0x10);  // a bit of the set, the checksum left as it was
  for (const std::string& bytes : {whole.substr(0, 7), whole + "x", flipped, std::string("XXXX") + whole.substr(4)}) {
    std::ofstream(Notes_File(), std::ios::binary | std::ios::trunc) << bytes;
    LogCapture log{LogCapture::Echo::Silent};
    h.Write(6, Corridor_With(OBJECT_MOVE));
    ASSERT_NE(h.Open(6), nullptr);
    ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_PLAY; }, 30));
    h.Step();
    EXPECT_EQ(h.screen()->Get_Notes().Get_Shown_Notes(), (std::vector<int>{NOTE_ESCAPE, NOTE_MOVE})) << bytes.size();
    EXPECT_TRUE(log.contains("Notes.txt : not a record of the notes seen")) << bytes.size();
    // Shown again, the notes are written whole.
    EXPECT_EQ(File_Bytes(Notes_File()), whole) << bytes.size();
  }
  EXPECT_EQ(File_Bytes(h.headless.dataDir() + "/Game.txt"), progress);
}

TEST_F(StageNotesTest, AQuickTryOfAStageShowsTheNotesAndRemembersNothing) {
  G.Info.Keep_File_Untouched();
  const Stage_Notes& notes = Play(1, Corridor());
  EXPECT_TRUE(Cue_Shown(notes));
  EXPECT_FALSE(notes.Get_Shown_Notes().empty());
  ASSERT_TRUE(h.Clear_Corridor());
  EXPECT_FALSE(std::ifstream(Notes_File()).good());
}

}  // namespace
