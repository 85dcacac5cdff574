// The small state files of G: sign-in flag, ad flag, cloud date and the
// customer-service id; what a first start creates, files that do not read,
// the last good copies and failed writes.
#include <cstring>
#include <functional>
#include <string>

#include "tests/support/global_records_fixture.h"
#include "tests/support/case_names.h"

namespace {

// Drives the global G through its own save and load calls and compares the raw bytes on disk with
// the fields in memory. A test puts a field at a known value, saves or writes the file by hand,
// overwrites the field and loads again, so the value it then sees can only have come from the
// disk. Three value-parameterized groups repeat that pattern for files of bad size or content and
// for writes that fail. G and the write-failure switch are both shared state, which is why fields
// are set before each check and the switch is turned off before results are read.
class StateFileTest : public Global_Records_Test {};

TEST_F(StateFileTest, FirstStartCreatesTheSignInDateAndOptionFilesOnly) {
  G.Init_Define();
  G.Info.Load();
  // Four zero bytes are the flag 0 as a 32-bit integer, so a first start stores "not signed in"
  // rather than leaving the file out.
  EXPECT_EQ(Read_Bytes(Data_File("LogIn.txt")), std::string(4, '\0'));
  EXPECT_EQ(Read_Bytes(Data_File("Cloud.txt")), "00/00/0000" + std::string(118, '\0'));
  // The language picked from the device is kept for the next start.
  EXPECT_EQ(Read_Bytes(Data_File("Option.txt")).size(), 5u);
  // Nothing in this start-up path may create these three; a reader can therefore take their
  // absence as "never saved".
  for (const char* absent : {"root_S.txt", "id.txt", "Game.txt"})
    EXPECT_FALSE(File_Exists(Data_File(absent))) << absent;
  EXPECT_EQ(G.Play_LogIn, 0);
  EXPECT_EQ(G.No_Ad, 0);
  EXPECT_EQ(G.Get_UUID(), nullptr);
}

TEST_F(StateFileTest, SignInFlagIsFourBytes) {
  G.Set_GooglePlay_LogIn(1);
  EXPECT_EQ(Read_Bytes(Data_File("LogIn.txt")), Le32(1));
  G.Set_GooglePlay_LogIn(0);
  EXPECT_EQ(Read_Bytes(Data_File("LogIn.txt")), Le32(0));
}

TEST_F(StateFileTest, AdFlagIsSavedAndLoadedOnlyWhenPresent) {
  G.No_Ad = 1;
  // The field is 1 beforehand because a loader that fell back to 0 on a missing file would go
  // unnoticed if it began at 0.
  G.Load_AD();  // no file: unchanged
  EXPECT_EQ(G.No_Ad, 1);
  EXPECT_FALSE(File_Exists(Data_File("root_S.txt")));
  G.Save_AD();
  EXPECT_EQ(Read_Bytes(Data_File("root_S.txt")), Le32(1));
  // Clearing the field makes the 1 expected below come from the file, not from what Save_AD left
  // in memory.
  G.No_Ad = 0;
  G.Load_AD();
  EXPECT_EQ(G.No_Ad, 1);
}

TEST_F(StateFileTest, CloudDateIs128BytesAndReadBack) {
  std::strcpy(G.Cloud_Date, "2025-01-02 10:11");
  G.Google_Cloud_Date_Save();
  // The record has a fixed length: 16 characters of date plus 112 zeros make 128 bytes, just as
  // the 10 characters of the start value take 118.
  EXPECT_EQ(Read_Bytes(Data_File("Cloud.txt")), "2025-01-02 10:11" + std::string(112, '\0'));
  std::strcpy(G.Cloud_Date, "00/00/0000");
  G.Google_Cloud_Date_Load();
  EXPECT_STREQ(G.Cloud_Date, "2025-01-02 10:11");
}

TEST_F(StateFileTest, IdentifierIsTwelveCharactersAndAZero) {
  EXPECT_EQ(G.Get_UUID(), nullptr);
  G.Set_UUID("ABCDEFGHIJKL");
  EXPECT_EQ(Read_Bytes(Data_File("id.txt")), std::string("ABCDEFGHIJKL") + '\0');
  // With the memory copy wiped, Get_UUID has to fetch the id from "id.txt".
  std::memset(G.UUID, 0, sizeof G.UUID);
  ASSERT_NE(G.Get_UUID(), nullptr);
  EXPECT_STREQ(G.Get_UUID(), "ABCDEFGHIJKL");
  G.Set_UUID("0123456789ABCDEFXYZ");  // cut to 12
  EXPECT_EQ(Read_Bytes(Data_File("id.txt")), std::string("0123456789AB") + '\0');
  // A short id after a long one shows that the rest of the record is zeroed: 3 characters and 10
  // zeros fill the 13 bytes, with nothing left of "0123456789AB".
  G.Set_UUID("abc");
  EXPECT_EQ(Read_Bytes(Data_File("id.txt")), std::string("abc") + std::string(10, '\0'));
  EXPECT_STREQ(G.Get_UUID(), "abc");
}

TEST_F(StateFileTest, SetUuidReportsAFailedWrite) {
  EXPECT_TRUE(G.Set_UUID("FIRST"));
  engine::setAtomicWriteFailureForTests(true);
  // The failure has to reach the caller as false, and SECOND must appear neither in the file nor
  // in what Get_UUID returns afterwards.
  EXPECT_FALSE(G.Set_UUID("SECOND"));
  engine::setAtomicWriteFailureForTests(false);
  EXPECT_EQ(Read_Bytes(Data_File("id.txt")), std::string("FIRST") + std::string(8, '\0'));
  EXPECT_STREQ(G.Get_UUID(), "FIRST");
}

// One unreadable file: the bytes to plant, the G call that reads them, and a check that the field
// still holds what the test body gave it. Functions are stored because each file has its own
// loader and field.
struct Short_State_Case {
  const char* file;
  std::string bytes;
  std::function<void()> load;
  std::function<bool()> unchanged;
};

// The size is part of the printed form because "Cloud.txt" occurs three times, with 4, 200 and 128
// bytes, and the file name alone would not tell those cases apart.
void PrintTo(const Short_State_Case& c, std::ostream* os) { *os << c.file << " of " << c.bytes.size() << " bytes"; }

class ShortStateFileTest : public StateFileTest, public ::testing::WithParamInterface<Short_State_Case> {};

// The flags start at 1 while the planted flag files hold only zeros, so a loader that accepted a
// partial integer would turn them to 0 and be caught. No save through G comes first in this test,
// so the fields are expected to stay as they are rather than be restored.
TEST_P(ShortStateFileTest, FilesThatDoNotReadLeaveTheirFieldsAlone) {
  G.Play_LogIn = 1;
  G.No_Ad = 1;
  std::strcpy(G.Cloud_Date, "00/00/0000");
  Write_Bytes(Data_File(GetParam().file), GetParam().bytes);
  GetParam().load();
  EXPECT_TRUE(GetParam().unchanged()) << GetParam().file;
}

// Flags of 2 and 3 bytes fall short of the 4 needed. The cloud date is refused when too short,
// when too long, and also at exactly 128 bytes (3 + 125) if it contains a control character.
INSTANTIATE_TEST_SUITE_P(
    Files, ShortStateFileTest,
    ::testing::Values(
        Short_State_Case{"LogIn.txt", std::string(2, '\0'), [] { G.Init_Define(); }, [] { return G.Play_LogIn == 1; }},
        Short_State_Case{"root_S.txt", std::string(3, '\0'), [] { G.Load_AD(); }, [] { return G.No_Ad == 1; }},
        Short_State_Case{"Cloud.txt", "2024", [] { G.Google_Cloud_Date_Load(); },
                         [] { return std::strcmp(G.Cloud_Date, "00/00/0000") == 0; }},
        Short_State_Case{"Cloud.txt", std::string(200, 'x'), [] { G.Google_Cloud_Date_Load(); },
                         [] { return std::strcmp(G.Cloud_Date, "00/00/0000") == 0; }},
        Short_State_Case{"Cloud.txt", "20\x01" + std::string(125, '\0'), [] { G.Google_Cloud_Date_Load(); },
                         [] { return std::strcmp(G.Cloud_Date, "00/00/0000") == 0; }}),
    Printed_Case_Name());

// The saves through G come first because they leave the good copies behind; emptying the main
// files afterwards forces each loader to turn to its copy.
TEST_F(StateFileTest, EachSmallRecordIsTakenFromItsCopyWhenItDoesNotRead) {
  G.Set_GooglePlay_LogIn(1);
  G.No_Ad = 1;
  G.Save_AD();
  std::strcpy(G.Cloud_Date, "2025-01-02 10:11");
  G.Google_Cloud_Date_Save();
  for (const char* name : {"LogIn.txt", "root_S.txt", "Cloud.txt"}) Write_Bytes(Data_File(name), "");
  G.Play_LogIn = 0;
  G.No_Ad = 0;
  std::strcpy(G.Cloud_Date, "00/00/0000");
  G.Init_Define();
  G.Google_Cloud_Date_Load();
  G.Load_AD();
  EXPECT_EQ(G.Play_LogIn, 1);
  EXPECT_EQ(G.No_Ad, 1);
  EXPECT_STREQ(G.Cloud_Date, "2025-01-02 10:11");
  // Restoring also repairs the main file, not just the field in memory.
  EXPECT_EQ(Read_Bytes(Data_File("root_S.txt")), Le32(1));
  // One message per file, so no record is restored twice or silently.
  EXPECT_EQ(log_.countContaining("restored from its last good copy"), 3) << log_.all();
}

struct Write_Case {
  const char* file;
  std::function<void(int)> write;  // writes the value through G
};

void PrintTo(const Write_Case& c, std::ostream* os) { *os << c.file; }

class FailedStateWriteTest : public StateFileTest, public ::testing::WithParamInterface<Write_Case> {};

TEST_P(FailedStateWriteTest, AFailedWriteKeepsThePreviousFile) {
  GetParam().write(1);
  std::string before = Read_Bytes(Data_File(GetParam().file));
  // Without this check, a first write that did nothing would let the final comparison pass on two
  // empty strings.
  ASSERT_FALSE(before.empty());
  engine::setAtomicWriteFailureForTests(true);
  // Cleared so that the count below covers the failing write alone.
  log_.clear();
  // The value differs from the first one, so a write that got through would change the bytes.
  GetParam().write(2);
  engine::setAtomicWriteFailureForTests(false);
  EXPECT_EQ(Read_Bytes(Data_File(GetParam().file)), before) << GetParam().file;
  EXPECT_EQ(log_.countContaining("previous file is kept"), 1);
  EXPECT_FALSE(File_Exists(Data_File(GetParam().file) + ".tmp"));
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FailedStateWriteTest,
    ::testing::Values(Write_Case{"LogIn.txt", [](int v) { G.Set_GooglePlay_LogIn(v); }},
                      Write_Case{"root_S.txt",
                                 [](int v) {
                                   G.No_Ad = v;
                                   G.Save_AD();
                                 }},
                      Write_Case{"Cloud.txt",
                                 [](int v) {
                                   std::snprintf(G.Cloud_Date, sizeof G.Cloud_Date, "date %d", v);
                                   G.Google_Cloud_Date_Save();
                                 }},
                      Write_Case{"id.txt", [](int v) { G.Set_UUID(v == 1 ? "FIRSTID" : "SECONDID"); }}),
    Printed_Case_Name());

}  // namespace
