// The record of the first-play notes already shown, "Notes.txt".
#include "progress/seen_notes.h"

#include <gtest/gtest.h>

#include "tests/progress/records_fixture.h"

namespace {

// Saves and loads the set of notes already shown, kept as one bit for each note. A missing file
// loads as an empty set and counts as success. A save that fails, or is made while writing is
// switched off, returns false and leaves the earlier file as it was.
class Seen_Notes_File_Test : public Records_Test {};

TEST_F(Seen_Notes_File_Test, RoundTripsAndAMissingFileIsNothingSeen) {
  Seen_Notes none;
  EXPECT_TRUE(Load_Seen_Notes(none));
  for (int note = 0; note < NOTE_KINDS; ++note) EXPECT_FALSE(none.Has(note)) << note;
  Seen_Notes notes;
  notes.Mark(NOTE_MOVE);
  notes.Mark(NOTE_TURNED);
  ASSERT_TRUE(Save_Seen_Notes(notes));
  EXPECT_EQ(Read_Bytes(Data_File("Notes.txt")).size(), static_cast<size_t>(kSeenNotesFileSize));
  Seen_Notes back;
  EXPECT_TRUE(Load_Seen_Notes(back));
  // Compares the whole set, so a bit too many is noticed as well as one lost.
  EXPECT_EQ(back.Bits, (1u << NOTE_MOVE) | (1u << NOTE_TURNED));
}

TEST_F(Seen_Notes_File_Test, AFailedWriteKeepsTheOldFileAndWritesOffWriteNothing) {
  Seen_Notes notes;
  notes.Mark(NOTE_ESCAPE);
  ASSERT_TRUE(Save_Seen_Notes(notes));
  const std::string before = Read_Bytes(Data_File("Notes.txt"));
  notes.Mark(NOTE_WARP);
  engine::setAtomicWriteFailureForTests(true);
  EXPECT_FALSE(Save_Seen_Notes(notes));
  engine::setAtomicWriteFailureForTests(false);
  EXPECT_EQ(Read_Bytes(Data_File("Notes.txt")), before);
  EXPECT_TRUE(log_.contains("Notes.txt : could not be written"));

  Set_Seen_Notes_Writable(false);
  EXPECT_FALSE(Save_Seen_Notes(notes));
  // The switch is set by a free function and not held by the notes, so it is turned on again here
  // for the save below and for later tests.
  Set_Seen_Notes_Writable(true);
  EXPECT_EQ(Read_Bytes(Data_File("Notes.txt")), before);
  EXPECT_TRUE(Save_Seen_Notes(notes));
  // The same notes now go through, with the mark that the two refused saves left out of the file.
  EXPECT_NE(Read_Bytes(Data_File("Notes.txt")), before);
}

}  // namespace
