// The options record and "Option.txt": five bytes, the sound switch applied to
// the engine, short files and a failed write.
#include "progress/zk_option.h"
#include "tests/progress/records_fixture.h"

namespace {

class OptionTest : public Records_Test {
 protected:
  std::string Option_File() const { return Data_File("Option.txt"); }
  // The recording audio of the headless engine, which lets the tests read back the volumes the
  // options have set.
  engine::RecordingAudio& Audio() { return engine_.audio(); }
};

TEST_F(OptionTest, NoFileKeepsTheDefaultsAndTurnsTheSoundOn) {
  // A level that is neither off nor full, so the 1.0 expected below can only come from the load.
  Audio().setEffectsVolume(0.3f);
  Audio().setBackgroundMusicVolume(0.3f);
  ZK_Option option;
  option.Load();
  EXPECT_EQ(option.Get_Language(), 0);
  EXPECT_EQ(option.Get_Volume(), 1);
  EXPECT_EQ(Audio().getEffectsVolume(), 1.0f);
  EXPECT_EQ(Audio().getBackgroundMusicVolume(), 1.0f);
  EXPECT_FALSE(File_Exists(Option_File()));
}

TEST_F(OptionTest, TogglingTheSoundWritesFiveBytes) {
  ZK_Option option;
  // The same toggle is used twice: the default 1 becomes 0 here and 1 again further down.
  option.Set_Volume(option.Get_Volume() == 0 ? 1 : 0);
  option.Save();
  // Language 0 takes four zero bytes and the volume that is off takes the fifth.
  EXPECT_EQ(Read_Bytes(Option_File()), std::string(5, '\0'));
  EXPECT_EQ(Audio().getEffectsVolume(), 0.0f);
  EXPECT_EQ(Audio().getBackgroundMusicVolume(), 0.0f);
  option.Set_Volume(option.Get_Volume() == 0 ? 1 : 0);
  option.Save();
  EXPECT_EQ(Read_Bytes(Option_File()), std::string(4, '\0') + '\1');
  EXPECT_EQ(Audio().getEffectsVolume(), 1.0f);
}

TEST_F(OptionTest, LanguageIsLittleEndianAndReadBack) {
  ZK_Option option;
  option.Set_Language(12);
  option.Set_Volume(0);
  option.Save();
  EXPECT_EQ(Read_Bytes(Option_File()), Le32(12) + '\0');
  EXPECT_EQ(log_.countContaining("===>> Set_Language : 12"), 1);

  // Turned up again by hand, so that the silence after the load is the work of Load.
  Audio().setEffectsVolume(1.0f);
  ZK_Option loaded;
  loaded.Load();
  EXPECT_EQ(loaded.Get_Language(), 12);
  EXPECT_EQ(loaded.Get_Volume(), 0);
  EXPECT_EQ(Audio().getEffectsVolume(), 0.0f);  // the stored switch is applied on load
}

TEST_F(OptionTest, AnyNonZeroVolumeCountsAsOn) {
  ZK_Option option;
  // Starts from off, so that full volume below is caused by the 2.
  option.Set_Volume(0);
  option.Set_Volume(2);
  EXPECT_EQ(Audio().getEffectsVolume(), 1.0f);
  EXPECT_EQ(Audio().getBackgroundMusicVolume(), 1.0f);
  option.Save();
  // The value is stored as given and not reduced to 1.
  EXPECT_EQ(Read_Bytes(Option_File()), std::string(4, '\0') + '\2');
}

TEST_F(OptionTest, ShortFileFillsTheLanguageOnly) {
  // Four bytes hold the language but no volume, which keeps its default of 1.
  Write_Bytes(Option_File(), Le32(5));
  ZK_Option option;
  option.Load();
  EXPECT_EQ(option.Get_Language(), 5);
  EXPECT_EQ(option.Get_Volume(), 1);
  // Two bytes are not a whole int. Had they been used, the language would be 0x0707, or 1799, and
  // not 0.
  Write_Bytes(Option_File(), std::string(2, '\7'));
  ZK_Option other;
  other.Load();
  EXPECT_EQ(other.Get_Language(), 0);
}

TEST_F(OptionTest, FailedWritesKeepTheOldFile) {
  ZK_Option option;
  option.Set_Language(3);
  option.Save();
  engine::setAtomicWriteFailureForTests(true);
  option.Set_Language(7);
  log_.clear();
  option.Save();
  engine::setAtomicWriteFailureForTests(false);
  // Language 3 from the first save, with the default volume 1 as the fifth byte.
  EXPECT_EQ(Read_Bytes(Option_File()), Le32(3) + '\1');
  EXPECT_EQ(log_.countContaining("previous file is kept"), 2);  // the save tries twice
}

}  // namespace
