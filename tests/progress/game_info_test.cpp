// The progress record's file "Game.txt": layout, round trip, its last good
// copy, files that do not read, the first-launch language and a crash before
// the rename.
#include <cstring>
#include <string>

#include "progress/game_info.h"
#include "tests/progress/records_fixture.h"
#include "tests/support/case_names.h"

namespace {

// A 416-byte "Game.txt" with the given ints and star bytes (by slot).
std::string Make_File(int32_t reached, int32_t jewels, int32_t selected, int32_t review,
                      std::vector<std::pair<int, uint8_t>> stars = {}) {
  // Three ints, 400 star bytes and one more int: 12 + 400 + 4 = 416 bytes. The values are not
  // checked, so that the tests can also build files the game must refuse.
  std::string bytes = Le32(reached) + Le32(jewels) + Le32(selected) + std::string(400, '\0') + Le32(review);
  // The star bytes begin after the three ints, so slot 38 is byte 50. A slot is the stage number,
  // except that stage 400 uses slot 0.
  for (auto [slot, count] : stars) bytes[static_cast<size_t>(12 + slot)] = static_cast<char>(count);
  return bytes;
}

class GameFileTest : public Records_Test {
 protected:
  // The temporary file and the last good copy have this path plus a suffix, ".tmp" or ".bak".
  std::string Game_File() const { return Data_File("Game.txt"); }
};

TEST_F(GameFileTest, LayoutIsReachedJewelsSelectedStarsReview) {
  Game_Info& info = Info;
  info.Set_Stage(12);
  info.Set_Jewel(7);
  info.Set_Stage_Select(9);
  info.Set_Review(1);
  info.Set_Stage_Star(1, 3);
  info.Set_Stage_Star(5, 2);
  info.Set_Stage_Star(399, 1);
  info.Set_Stage_Star(400, 2);  // kept in the slot of the non-existent stage 0
  info.Save();

  // The raw bytes are compared, not a loaded record: a save and a load that shared the same wrong
  // offset would still agree with each other.
  std::string bytes = Read_Bytes(Game_File());
  ASSERT_EQ(bytes.size(), 416u);
  EXPECT_EQ(bytes.substr(0, 12), Le32(12) + Le32(7) + Le32(9));
  EXPECT_EQ(bytes[12], 2);   // stage 400
  EXPECT_EQ(bytes[13], 3);   // stage 1
  EXPECT_EQ(bytes[17], 2);   // stage 5
  EXPECT_EQ(bytes[411], 1);  // stage 399
  EXPECT_EQ(bytes.substr(412), Le32(1));
  int nonzero_stars = 0;
  // Four stages were given stars, so exactly four bytes may differ from zero; a fifth would be a
  // write into another stage's slot.
  for (int i = 12; i < 412; ++i) nonzero_stars += bytes[static_cast<size_t>(i)] != 0;
  EXPECT_EQ(nonzero_stars, 4);
}

TEST_F(GameFileTest, SaveThenLoadGivesBackTheStoredFieldsOnly) {
  Info.Set_Stage(400);
  Info.Set_Stage_Select(400);
  Info.Set_Jewel(123456);
  Info.Set_Review(1);
  // The remainder runs through 0 to 3, the whole range of stars, so neighbouring stages differ and
  // a shift by one slot would be noticed.
  for (int stage = 1; stage <= 400; ++stage) Info.Set_Stage_Star(static_cast<uint16_t>(stage), stage % 4);
  Info.Set_Star_Count(3);
  Info.Get_MAP_INFO()->Cols = 32;
  Info.Save();

  // A new record wipes the memory, so that what is read below can only come from the file.
  Info = Game_Info();
  Info.Load();
  EXPECT_EQ(Info.Get_Stage(), 400);
  EXPECT_EQ(Info.Get_Stage_Select(), 400);
  EXPECT_EQ(Info.Get_Jewel(), 123456);
  EXPECT_EQ(Info.Get_Review(), 1);
  for (int stage = 1; stage <= 400; ++stage) ASSERT_EQ(Info.Get_Stage_Star(static_cast<uint16_t>(stage)), stage % 4) << stage;
  // Not stored: transient values and the stage header start again.
  EXPECT_EQ(Info.Get_Star_Count(), 0);
  EXPECT_FALSE(Info.Get_Daily());
  EXPECT_EQ(Info.Get_MAP_INFO()->Cols, 12);
}

TEST_F(GameFileTest, StageFourHundredDoesNotTouchOtherStages) {
  Info.Set_Stage_Star(400, 3);
  EXPECT_EQ(Info.Get_Stage_Star(400), 3);
  EXPECT_EQ(Info.Get_Stage_Star(1), 0);
  EXPECT_EQ(Info.Get_Stage_Star(399), 0);
  Info.Set_Stage_Star(401, 3);  // no such stage: ignored
  EXPECT_EQ(Info.Get_Stage_Star(401), 0);
}

// A "Game.txt" that does not read: another length, or a value the game never writes.
struct Unread_Case {
  // Printed by PrintTo, which Printed_Case_Name turns into the test's name: "reached -7" becomes
  // "reached_7". Two texts must not differ in punctuation alone, or their names would clash.
  const char* what;
  std::string file;
};

void PrintTo(const Unread_Case& c, std::ostream* os) { *os << c.what; }

// Bytes of no record at all, the same on every run.
std::string Noise(size_t n) {
  std::string bytes(n, '\0');
  // The generator works by shifts and exclusive ors, so its start value must not be zero: it would
  // then give zeros for ever.
  uint32_t x = 2463534242u;
  for (char& b : bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Takes the top eight bits of the state for each byte.
    b = static_cast<char>(x >> 24);
  }
  return bytes;
}

// Stage 40 reached, 12 jewels, stage 39 selected, review 1, three stars on stage 38 and two on 39.
// None of these is a start value, so a restored record cannot be mistaken for a fresh one.
const std::string kGood = Make_File(40, 12, 39, 1, {{38, 3}, {39, 2}});

class GameFileUnreadTest : public GameFileTest, public ::testing::WithParamInterface<Unread_Case> {};

TEST_P(GameFileUnreadTest, IsRestoredFromItsLastGoodCopy) {
  Write_Bytes(Game_File(), GetParam().file);
  Write_Bytes(Game_File() + ".bak", kGood);
  Info.Load();
  EXPECT_EQ(Info.Get_Stage(), 40);
  EXPECT_EQ(Info.Get_Jewel(), 12);
  EXPECT_EQ(Info.Get_Stage_Select(), 39);
  EXPECT_EQ(Info.Get_Stage_Star(38), 3);
  EXPECT_EQ(Info.Get_Review(), 1);
  // The load also repairs the file itself, so the next start reads it without needing the copy.
  EXPECT_EQ(Read_Bytes(Game_File()), kGood);
  EXPECT_EQ(log_.countContaining("restored from its last good copy"), 1) << log_.all();
}

// Nothing is worked out from what does not read: the progress starts fresh.
TEST_P(GameFileUnreadTest, WithoutAGoodCopyStartsFresh) {
  Write_Bytes(Game_File(), GetParam().file);
  // The copy has the right length, so it has to be refused for its contents.
  Write_Bytes(Game_File() + ".bak", Noise(416));
  Info.Load();
  EXPECT_EQ(Info.Get_Stage(), 1);
  EXPECT_EQ(Info.Get_Jewel(), 0);
  EXPECT_EQ(Info.Get_Stage_Select(), 1);
  EXPECT_EQ(Info.Get_Review(), 0);
  // Stars that could still be picked out are dropped too: the case of 415 bytes lacks only the
  // last byte of a good file.
  for (int stage = 1; stage <= 400; ++stage) ASSERT_EQ(Info.Get_Stage_Star(static_cast<uint16_t>(stage)), 0);
  EXPECT_EQ(log_.countContaining("it starts fresh"), 1) << log_.all();
  EXPECT_EQ(Option.Get_Language(), 0);  // an existing file is no first launch
}

// Every file here goes through both tests above. Some fail by length alone, such as a good file
// with one byte added; others have the right length and one value just past its limit, such as 401
// for the selected stage or 4 stars.
INSTANTIATE_TEST_SUITE_P(
    Files, GameFileUnreadTest,
    ::testing::Values(Unread_Case{"empty", ""}, Unread_Case{"3 bytes", kGood.substr(0, 3)},
                      Unread_Case{"415 bytes", kGood.substr(0, 415)}, Unread_Case{"417 bytes", kGood + '\0'},
                      Unread_Case{"noise", Noise(416)},
                      Unread_Case{"reached 5000", Make_File(5000, 3, 20, 0, {{30, 1}})},
                      Unread_Case{"reached 0", Make_File(0, 0, 1, 0, {{399, 1}})},
                      Unread_Case{"reached -7", Make_File(-7, 0, 400, 0, {{0, 2}})},
                      Unread_Case{"selected 0", Make_File(10, 0, 0, 0)},
                      Unread_Case{"selected 401", Make_File(10, 0, 401, 0)},
                      Unread_Case{"negative jewels", Make_File(3, -20, 2, 0)},
                      Unread_Case{"stars 4", Make_File(9, 1, 2, 0, {{8, 4}})},
                      Unread_Case{"stars 255 on stage 400", Make_File(400, 1, 2, 0, {{0, 255}})}),
    Printed_Case_Name());

TEST_F(GameFileTest, ASaveKeepsItsLastGoodCopyBesideIt) {
  Info.Set_Stage(12);
  Info.Set_Jewel(7);
  Info.Save();
  // The copy is that of the record just saved, not of the one before it.
  EXPECT_EQ(Read_Bytes(Game_File() + ".bak"), Read_Bytes(Game_File()));
  EXPECT_EQ(Read_Bytes(Game_File()).size(), 416u);
}

// A selection beyond the stage reached reads, and is brought back within it.
TEST_F(GameFileTest, ASelectionBeyondTheStageReachedIsBroughtBack) {
  // 50 is a stage that exists, so the file is not refused as it would be for 401; it is only
  // beyond the 10 reached, and is lowered to that.
  Write_Bytes(Game_File(), Make_File(10, 0, 50, 0));
  Info.Load();
  EXPECT_EQ(Info.Get_Stage(), 10);
  EXPECT_EQ(Info.Get_Stage_Select(), 10);
  EXPECT_EQ(log_.countContaining("selected stage 50"), 1) << log_.all();
}

TEST_F(GameFileTest, InRangeValuesAreTakenAsTheyAre) {
  // The highest stage reached with the lowest selection: both ends of the range must pass without
  // a correction being logged.
  Write_Bytes(Game_File(), Make_File(400, 0, 1, 0, {{9, 3}}));
  Info.Load();
  EXPECT_EQ(Info.Get_Stage(), 400);
  EXPECT_EQ(Info.Get_Stage_Select(), 1);
  EXPECT_EQ(Info.Get_Stage_Star(9), 3);
  EXPECT_FALSE(log_.contains("out of"));
  EXPECT_FALSE(log_.contains("set to"));
}

TEST_F(GameFileTest, FailedRenameKeepsThePreviousRecord) {
  Info.Set_Stage(8);
  Info.Set_Jewel(4);
  Info.Save();
  std::string before = Read_Bytes(Game_File());

  engine::setAtomicWriteFailureForTests(true);
  Info.Set_Stage(9);
  Info.Set_Jewel(0);
  // Drops the messages of the first save, so that the count below covers the failed one alone.
  log_.clear();
  Info.Save();
  engine::setAtomicWriteFailureForTests(false);

  EXPECT_EQ(Read_Bytes(Game_File()), before);
  EXPECT_FALSE(File_Exists(Game_File() + ".tmp"));
  EXPECT_EQ(log_.countContaining("previous file is kept"), 1);
  EXPECT_EQ(Info.Get_Stage(), 9);  // memory keeps the new values
  // Starts from an empty record again, as after a crash: the load must give the 8 and 4 of the
  // save that succeeded.
  Info = Game_Info();
  Info.Load();
  EXPECT_EQ(Info.Get_Stage(), 8);
  EXPECT_EQ(Info.Get_Jewel(), 4);
}

}  // namespace
