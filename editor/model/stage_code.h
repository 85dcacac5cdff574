// A stage as one short text to share: its two files, packed, compressed and
// checksummed, in characters that survive a chat message, a URL query and a
// command line.
//
//   code = "MZ1" + base64url(zlib(payload)), payload = u16 stage number,
//   u32 maze size, maze bytes, u32 colour size, colour bytes, u32 CRC-32 of
//   all before it (little-endian; base64url without padding).
//
// A code is opened only when it decodes whole, its checksum holds, the game's
// reader takes its maze file, and it passes the pack's checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "maze/model/stage_file.h"

constexpr const char* kStageCodePrefix = "MZ1";
// No stage's two files come near this: a 1024-cell stage is under 800 bytes.
constexpr size_t kStageCodeMostBytes = 16384;

std::string Stage_Code_Encode(int stage, const std::vector<uint8_t>& maze, const std::vector<uint8_t>& color);

struct Stage_Code_Result {
  std::string Fault;  // why the code is refused, in words; empty when it opened
  int Stage = 0;      // the number it was shared as (1 to 400)
  std::vector<uint8_t> Maze, Color;
  Stage_File File;    // as the game reads it, walls applied
  bool Ok() const { return Fault.empty(); }
};

// Decodes and checks a code (spaces and line breaks around or inside it are ignored).
Stage_Code_Result Stage_Code_Decode(const std::string& code);
