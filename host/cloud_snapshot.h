// The shape of the cloud snapshot, on which the hosts that keep one and the progress
// record agree: a 4-byte header and the 420 bytes of data it claims.
#pragma once

#include <cstdint>

constexpr int kCloudSnapshotSize = 424;

// Whether `count` bytes are exactly one whole snapshot: 424 bytes whose header
// claims the 420 that follow it.
bool Cloud_Snapshot_Is_Whole(const uint8_t* bytes, int count);
