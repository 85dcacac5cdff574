/*
 * Checks a snapshot's size against the little-endian length in its first two bytes.
 */
#include "host/cloud_snapshot.h"

bool Cloud_Snapshot_Is_Whole(const uint8_t* bytes, int count) {
  if (!bytes || count != kCloudSnapshotSize) return false;
  const int claimed = bytes[0] | (bytes[1] << 8);
  return claimed + 4 == count;
}
