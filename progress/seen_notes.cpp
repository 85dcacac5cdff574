/*
 * Loads and saves the set of seen notes as one small record with a mark and a checksum. A load
 * accepts the bits only after size, mark and checksum agree, in that order, and otherwise leaves
 * the set empty. The write switch is shared by the whole process and stops saves only; loads still
 * read the file.
 */
#include "progress/seen_notes.h"

#include <string>

#include "engine/atomic_file.h"
#include "engine/log.h"
#include "progress/little_endian.h"
#include "progress/model_services.h"

namespace {

constexpr const char* kNotesFile = "Notes.txt";
constexpr uint8_t kMark[4] = {'M', 'Z', 'N', '1'};
constexpr int kChecksumAt = kSeenNotesFileSize - 4;
bool g_Writable = true;

uint32_t Checksum(const uint8_t* bytes, int size) {
  // The xor comes before the multiply and the product wraps at 32 bits; changing either would make
  // existing files fail the check.
  uint32_t h = 2166136261u;
  for (int i = 0; i < size; ++i) h = (h ^ bytes[i]) * 16777619u;
  return h;
}

}  // namespace

void Set_Seen_Notes_Writable(bool writable) { g_Writable = writable; }
bool Get_Seen_Notes_Writable() { return g_Writable; }

bool Load_Seen_Notes(Seen_Notes& out) {
  out = Seen_Notes();
  // One byte larger than a record, so that a longer file does not pass for a whole one.
  uint8_t bytes[kSeenNotesFileSize + 1] = {};
  const long n = engine::readFileInto(Record_Path(kNotesFile), bytes, sizeof bytes);
  if (n < 0) return true;
  const char* fault = nullptr;
  if (n != kSeenNotesFileSize)
    fault = "wrong size";
  else if (bytes[0] != kMark[0] || bytes[1] != kMark[1] || bytes[2] != kMark[2] || bytes[3] != kMark[3])
    fault = "no notes mark";
  else if (static_cast<uint32_t>(Get_Int(bytes + kChecksumAt)) != Checksum(bytes, kChecksumAt))
    fault = "checksum does not match";
  if (fault) {
    engine::log("===>> %s : not a record of the notes seen (%ld bytes, %s); every note counts as not seen yet",
                kNotesFile, n, fault);
    return false;
  }
  // Bits of 5 mean that notes 0 and 2 were seen.
  out.Bits = static_cast<uint32_t>(Get_Int(bytes + 4));
  return true;
}

bool Save_Seen_Notes(const Seen_Notes& notes) {
  if (!g_Writable) return false;
  uint8_t bytes[kSeenNotesFileSize];
  for (int i = 0; i < 4; ++i) bytes[i] = kMark[i];
  Put_Int(bytes + 4, static_cast<int32_t>(notes.Bits));
  // Computed last, because it covers the mark and the bits written above.
  Put_Int(bytes + kChecksumAt, static_cast<int32_t>(Checksum(bytes, kChecksumAt)));
  std::string error;
  if (!engine::writeFileAtomically(Record_Path(kNotesFile), bytes, sizeof bytes, &error)) {
    engine::log("===>> %s : could not be written (%s)", kNotesFile, error.c_str());
    return false;
  }
  return true;
}
