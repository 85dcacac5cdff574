// The first-play notes a player has already been shown, "Notes.txt" in the
// writable folder, written atomically, 12 bytes:
//   "MZN1", then a 32-bit little-endian set of seen notes (bit n for note n),
//   then a 32-bit little-endian FNV-1a checksum of the 8 bytes before it.
// A missing file means nothing seen yet; so does a damaged one (logged; the
// other saves are not touched, and the next note shown writes a whole file).
#pragma once

#include <cstdint>

enum Seen_Note {
  NOTE_SWIPE = 0,   // the first stage's "swipe to run" cue, gone after the first swipe
  NOTE_ESCAPE = 1,  // the flag: the way out
  NOTE_MOVE = 2,    // the diamond: the view moves on
  NOTE_WARP = 3,    // the spiral: the character comes out elsewhere
  NOTE_TURNED = 4,  // a view turned by 45 degrees
  NOTE_KINDS = 5,
};

constexpr int kSeenNotesFileSize = 12;

struct Seen_Notes {
  uint32_t Bits = 0;
  bool Has(int note) const { return note >= 0 && note < 32 && (Bits >> note & 1u) != 0; }
  void Mark(int note) {
    if (note >= 0 && note < 32) Bits |= 1u << note;
  }
};

// Reads "Notes.txt"; true for a whole record or none, false (logged, `out`
// empty) for a damaged one, which stays until a save writes a whole one.
bool Load_Seen_Notes(Seen_Notes& out);
// Writes "Notes.txt" atomically; false (logged) when it could not be written
// or when writes are off (nothing is written then).
bool Save_Seen_Notes(const Seen_Notes& notes);
// Off for runs that must leave the player's files alone (the autoplay); on by default.
void Set_Seen_Notes_Writable(bool writable);
bool Get_Seen_Notes_Writable();
