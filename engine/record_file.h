// A record file of one fixed size kept with its last good copy beside it
// ("<name>.bak"). Both are written whole by the atomic writer, the record
// first; a kill between the two leaves two good files, one a save behind.
// A record that does not read (another size, or a value its reader refuses)
// is taken from the copy, which is written back as the record; with neither
// the reader starts fresh. Each of these is logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The last good copy of the record at `path`.
std::string recordBackupPath(const std::string& path);

// Writes the record, then its copy. False (with the writer's reason in
// `error`) when the record itself could not be written; the copy is then left
// as it was. A copy that cannot be written is only logged.
bool writeRecordFile(const std::string& path, const void* data, size_t size, std::string* error = nullptr);

enum class RecordSource {
  Record,  // the record read
  Backup,  // the record did not read (or was missing) and its copy did
  None,    // neither read: start fresh
};

struct RecordRead {
  RecordSource source = RecordSource::None;
  bool recordExisted = false;  // the record file was there, whether or not it read
  bool backupExisted = false;
};

// Whether the `size` bytes of a record hold values its reader accepts.
using RecordCheck = std::function<bool(const uint8_t* bytes)>;

// Reads exactly `size` bytes into `out` from the record or, failing that, its
// copy; `check` may refuse what was read. `out` is only changed when one of
// them reads. A good record whose copy differs (or is missing) gets its copy
// written; a copy that is used is written back as the record.
RecordRead readRecordFile(const std::string& path, void* out, size_t size, const RecordCheck& check);

}  // namespace engine
