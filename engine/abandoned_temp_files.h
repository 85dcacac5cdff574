// The temporary files of the atomic writer ("<name>.<pid>.<n>.<hex>.tmp")
// that a process killed mid-write left behind. A file whose process is still
// running may be a write in progress and is never touched.
#pragma once

#include <string>

namespace engine {

// The pid in a temporary file name of the atomic writer, or 0 when `name` is
// not one.
long atomicTempFileOwner(const std::string& name);

// Removes, from `folder` (not its subfolders), every temporary file of the
// atomic writer whose writing process is no longer running; each removal is
// logged. Files of this process and of any live one stay. Returns how many
// were removed.
int removeAbandonedTempFiles(const std::string& folder);

}  // namespace engine
