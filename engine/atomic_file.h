// Small binary files that must survive a crash mid-write: the new bytes go to
// a new temporary file of a unique name in the same folder (created
// exclusively, never through a link, mode 0600 unless asked otherwise), are synced, then renamed over
// the old file, and the folder is synced. A failed write leaves the old file
// as it was and no temporary file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// On failure `error`, when given, receives the system's reason ("Permission denied").
// `mode` is the new file's permission bits (files others read, as a stage
// file the game's resources ship, take 0644).
bool writeFileAtomically(const std::string& path, const void* data, size_t size, std::string* error = nullptr,
                         unsigned mode = 0600);

// Reads up to `capacity` bytes into `out`; returns the count read, or -1 when
// the file does not exist or cannot be opened.
long readFileInto(const std::string& path, void* out, size_t capacity);

// Test hook: makes the next atomic writes fail after the temporary file is
// written but before the rename, as a crash there would.
void setAtomicWriteFailureForTests(bool fail);

}  // namespace engine
