/*
 * Keeps a fixed-size record in two files and chooses between them when reading. Writing saves the
 * record first and its copy second. Reading classifies both files in the same way, takes the
 * record if it is good and the copy otherwise, then repairs the other file from the bytes it took.
 */
#include "engine/record_file.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/log.h"

namespace engine {
namespace {

enum class Read_Result { Missing, Wrong_Size, Refused, Good };

const char* Why(Read_Result r) {
  switch (r) {
    case Read_Result::Missing: return "missing";
    case Read_Result::Wrong_Size: return "not of its size";
    case Read_Result::Refused: return "holding values out of range";
    case Read_Result::Good: break;
  }
  return "good";
}

// One byte more than the record is asked for, so that a longer file shows.
Read_Result Read_Exactly(const std::string& path, std::vector<uint8_t>& bytes, size_t size, const RecordCheck& check,
                         long* got) {
  bytes.assign(size + 1, 0);
  long n = readFileInto(path, bytes.data(), bytes.size());
  *got = n;
  // A negative count is treated as a missing file, whatever stopped the read.
  if (n < 0) return Read_Result::Missing;
  if (static_cast<size_t>(n) != size) return Read_Result::Wrong_Size;
  // Drops the extra byte, so that the comparison in readRecordFile sees only the record.
  bytes.resize(size);
  // An empty check accepts any bytes of the right size.
  if (check && !check(bytes.data())) return Read_Result::Refused;
  return Read_Result::Good;
}

}  // namespace

std::string recordBackupPath(const std::string& path) { return path + ".bak"; }

bool writeRecordFile(const std::string& path, const void* data, size_t size, std::string* error) {
  if (!writeFileAtomically(path, data, size, error)) return false;
  if (!writeFileAtomically(recordBackupPath(path), data, size))
    log("===>> %s : its last good copy could not be written; the record itself is saved", path.c_str());
  return true;
}

RecordRead readRecordFile(const std::string& path, void* out, size_t size, const RecordCheck& check) {
  RecordRead read;
  const std::string backup = recordBackupPath(path);
  std::vector<uint8_t> record_bytes, backup_bytes;
  long record_size = -1, backup_size = -1;
  // Both files are read into their own buffers before either is written, so a repair never changes
  // what is being judged.
  Read_Result record = Read_Exactly(path, record_bytes, size, check, &record_size);
  Read_Result copy = Read_Exactly(backup, backup_bytes, size, check, &backup_size);
  read.recordExisted = record != Read_Result::Missing;
  read.backupExisted = copy != Read_Result::Missing;

  if (record == Read_Result::Good) {
    read.source = RecordSource::Record;
    std::memcpy(out, record_bytes.data(), size);
    // Equal files cause no write, so an ordinary load leaves the disk alone. A good copy that is
    // merely older is replaced without a log line.
    if (copy != Read_Result::Good || backup_bytes != record_bytes) {
      if (copy != Read_Result::Missing && copy != Read_Result::Good)
        log("===>> %s is %s; it is made again from the record", backup.c_str(), Why(copy));
      writeFileAtomically(backup, record_bytes.data(), size);
    }
    return read;
  }
  if (copy == Read_Result::Good) {
    read.source = RecordSource::Backup;
    std::memcpy(out, backup_bytes.data(), size);
    log("===>> %s is %s (%ld bytes); restored from its last good copy %s", path.c_str(), Why(record), record_size,
        backup.c_str());
    // The result is not needed: `out` already holds the good bytes, and the copy they came from is
    // not touched.
    writeFileAtomically(path, backup_bytes.data(), size);
    return read;
  }
  // Two missing files are an ordinary first run and are not logged. The source stays None and
  // `out` keeps what the caller put there.
  if (record != Read_Result::Missing || copy != Read_Result::Missing)
    log("===>> %s is %s (%ld bytes) and its last good copy is %s; it starts fresh", path.c_str(), Why(record),
        record_size, Why(copy));
  return read;
}

}  // namespace engine
