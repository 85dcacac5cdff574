// The options record and "Option.txt": five bytes, the sound switch applied to
// the engine, the last good copy beside it, files that do not read and a
// failed write.
#include <cstdio>

#include "progress/zk_option.h"
#include "tests/progress/records_fixture.h"

namespace {

// Follows the options between memory, "Option.txt" and the sound engine. The file holds the
// language in four little-endian bytes and then the volume in one. Setting the volume reaches the
// engine at once, and a load applies the stored one, so the tests watch a recording engine as well
// as the bytes. A file that does not read is replaced from its ".bak" copy, or failing that by
// fresh options in the device's language.
class OptionTest : public Records_Test {
 protected:
  std::string Option_File() const { return Data_File("Option.txt"); }
  engine::RecordingAudio& Audio() { return services_.Audio(); }
};

TEST_F(OptionTest, NoFileKeepsTheDefaultsAndTurnsTheSoundOn) {
  // Neither off nor full, so that the 1.0 expected below has to come from the load.
  Audio().setEffectsVolume(0.3f);
  Audio().setBackgroundMusicVolume(0.3f);
  ZK_Option option;
  option.Load();
  EXPECT_EQ(option.Get_Language(), 0);
  EXPECT_EQ(option.Get_Volume(), 1);
  EXPECT_EQ(Audio().getEffectsVolume(), 1.0f);
  EXPECT_EQ(Audio().getBackgroundMusicVolume(), 1.0f);
  // Loading the defaults writes nothing; a file first appears with a save.
  EXPECT_FALSE(File_Exists(Option_File()));
}

TEST_F(OptionTest, TogglingTheSoundWritesFiveBytes) {
  ZK_Option option;
  // The default is 1, so this first toggle turns the sound off and the second turns it on again.
  option.Set_Volume(option.Get_Volume() == 0 ? 1 : 0);
  option.Save();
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
  // The zero is added as a char. As the string literal "\0" it would add nothing, since a C string
  // ends at its first zero, and the expected text would be one byte short.
  EXPECT_EQ(Read_Bytes(Option_File()), Le32(12) + '\0');
  EXPECT_EQ(log_.countContaining("===>> Set_Language : 12"), 1);

  // Turns the engine up again behind the option's back; otherwise the 0 from Set_Volume above
  // would still be there and the load would prove nothing.
  Audio().setEffectsVolume(1.0f);
  ZK_Option loaded;
  loaded.Load();
  EXPECT_EQ(loaded.Get_Language(), 12);
  EXPECT_EQ(loaded.Get_Volume(), 0);
  EXPECT_EQ(Audio().getEffectsVolume(), 0.0f);  // the stored switch is applied on load
}

TEST_F(OptionTest, AnyNonZeroVolumeCountsAsOn) {
  ZK_Option option;
  // Silences the engine first, so that the 2 is seen to turn it on.
  option.Set_Volume(0);
  option.Set_Volume(2);
  EXPECT_EQ(Audio().getEffectsVolume(), 1.0f);
  EXPECT_EQ(Audio().getBackgroundMusicVolume(), 1.0f);
  option.Save();
  // The 2 is stored as it was given and not reduced to 1, so code that reads the volume should
  // compare it with 0.
  EXPECT_EQ(Read_Bytes(Option_File()), std::string(4, '\0') + '\2');
}

TEST_F(OptionTest, ASaveKeepsItsLastGoodCopyBesideIt) {
  ZK_Option option;
  option.Set_Language(12);
  option.Save();
  // The last byte is the default volume, which was never set here.
  EXPECT_EQ(Read_Bytes(Option_File() + ".bak"), Le32(12) + '\1');
}

// A file that is not five bytes, or names no language of the game.
struct Unread_Option_Case {
  // Used unchanged as the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::string bytes;
};

class OptionUnreadTest : public OptionTest, public ::testing::WithParamInterface<Unread_Option_Case> {};

TEST_P(OptionUnreadTest, IsRestoredFromItsCopy) {
  Write_Bytes(Option_File(), GetParam().bytes);
  // Both values differ from the defaults of 0 and 1, so a restored copy can be told from a fresh
  // start.
  Write_Bytes(Option_File() + ".bak", Le32(7) + '\0');
  ZK_Option option;
  option.Load();
  EXPECT_EQ(option.Get_Language(), 7);
  EXPECT_EQ(option.Get_Volume(), 0);
  EXPECT_EQ(Read_Bytes(Option_File()), Le32(7) + '\0');
  EXPECT_EQ(log_.countContaining("restored from its last good copy"), 1) << log_.all();
}

// With no copy either, the options start as a first launch does: in the
// device's language (an empty file once gave an English player the Korean terms).
TEST_P(OptionUnreadTest, WithoutACopyStartsFreshInTheDevicesLanguage) {
  Write_Bytes(Option_File(), GetParam().bytes);
  services_.Set_Device_Language("fr");
  ZK_Option option;
  option.Load();
  // "fr" gives language 2, which also differs from the 0 of options without any file.
  EXPECT_EQ(option.Get_Language(), 2);
  EXPECT_EQ(option.Get_Volume(), 1);
  EXPECT_EQ(log_.countContaining("Option.txt : the options start fresh in language 2"), 1) << log_.all();
}

// Four and six bytes lie on either side of the right length of five, and 14 and -1 on either side
// of the languages 0 to 13.
INSTANTIATE_TEST_SUITE_P(Files, OptionUnreadTest,
                         ::testing::Values(Unread_Option_Case{"Empty", ""}, Unread_Option_Case{"Short", Le32(5)},
                                           Unread_Option_Case{"Long", Le32(5) + "\1\1"},
                                           Unread_Option_Case{"LanguageBeyond13", Le32(14) + '\1'},
                                           Unread_Option_Case{"NegativeLanguage", Le32(-1) + '\1'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionTest, AGoodFileIsReadAsItIsAndGetsItsCopy) {
  Write_Bytes(Option_File(), Le32(13) + '\2');
  Write_Bytes(Option_File() + ".bak", Le32(4) + '\1');
  ZK_Option option;
  option.Load();
  EXPECT_EQ(option.Get_Language(), 13);
  EXPECT_EQ(option.Get_Volume(), 2);
  // A file that reads wins over its copy: the older 4 is overwritten with the 13, so a later
  // repair would not bring back old options.
  EXPECT_EQ(Read_Bytes(Option_File() + ".bak"), Le32(13) + '\2');
}

TEST_F(OptionTest, FailedWritesKeepTheOldFile) {
  ZK_Option option;
  option.Set_Language(3);
  option.Save();
  engine::setAtomicWriteFailureForTests(true);
  option.Set_Language(7);
  // Set_Language and the first save have logged already; only the failing save is to be counted.
  log_.clear();
  option.Save();
  engine::setAtomicWriteFailureForTests(false);
  EXPECT_EQ(Read_Bytes(Option_File()), Le32(3) + '\1');
  EXPECT_EQ(log_.countContaining("previous file is kept"), 2);  // the save tries twice
}

}  // namespace
