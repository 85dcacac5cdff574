/*
 * Turns a stage number with its maze and color files into a line of text and back. The payload is
 * the number in 2 bytes, each file behind its 4-byte length, and a CRC-32 of all that; it is
 * compressed with zlib and written in URL-style Base64 after a prefix. Decoding undoes these
 * layers in reverse, checks each length before reading by it, and fills in the parsed file only
 * once the stage passes Pack_Fault.
 */
#include "editor/model/stage_code.h"

#include <zlib.h>

#include <cctype>

#include "editor/model/stage_check.h"

namespace {
const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Lowest byte first, whatever the machine's own order; U32_At reads it back the same way.
void Put_U32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t U32_At(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

std::string Base64_Url(const std::vector<uint8_t>& in) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (uint8_t b : in) {
    // Old bits run off the top of `acc` harmlessly, as at most 13 low bits are still to be
    // written.
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += kAlphabet[(acc >> bits) & 63];
    }
  }
  // The 2 or 4 bits left over are filled up with zeros and no '=' is added: the single byte 0xFF
  // becomes "_w".
  if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
  return out;
}

bool From_Base64_Url(const std::string& in, std::vector<uint8_t>& out) {
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    int v = -1;
    // Takes the standard '+' and '/' as well as '-' and '_', but refuses '=' padding.
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    else if (c >= '0' && c <= '9') v = c - '0' + 52;
    else if (c == '-' || c == '+') v = 62;
    else if (c == '_' || c == '/') v = 63;
    if (v < 0) return false;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
      // Stops as soon as the limit is passed, so an overlong text cannot keep growing the output.
      if (out.size() > kStageCodeMostBytes) return false;
    }
  }
  return true;
}

uint32_t Crc(const uint8_t* data, size_t size) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}
}  // namespace

std::string Stage_Code_Encode(int stage, const std::vector<uint8_t>& maze, const std::vector<uint8_t>& color) {
  std::vector<uint8_t> payload;
  payload.push_back(static_cast<uint8_t>(stage & 0xff));
  payload.push_back(static_cast<uint8_t>((stage >> 8) & 0xff));
  Put_U32(payload, static_cast<uint32_t>(maze.size()));
  payload.insert(payload.end(), maze.begin(), maze.end());
  Put_U32(payload, static_cast<uint32_t>(color.size()));
  payload.insert(payload.end(), color.begin(), color.end());
  Put_U32(payload, Crc(payload.data(), payload.size()));
  // The bound leaves room for the worst case; compress2 then sets `size` to the length really
  // used.
  uLongf size = compressBound(static_cast<uLong>(payload.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, payload.data(), static_cast<uLong>(payload.size()), Z_BEST_COMPRESSION) != Z_OK)
    return "";
  packed.resize(size);
  return kStageCodePrefix + Base64_Url(packed);
}

Stage_Code_Result Stage_Code_Decode(const std::string& text) {
  Stage_Code_Result r;
  std::string code;
  // Blanks and line breaks are dropped, so a code that was wrapped when pasted still reads.
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) code += c;
  const std::string prefix = kStageCodePrefix;
  if (code.compare(0, prefix.size(), prefix) != 0) {
    r.Fault = "not a stage code (a stage code begins with " + prefix + ")";
    return r;
  }
  std::vector<uint8_t> packed;
  if (!From_Base64_Url(code.substr(prefix.size()), packed) || packed.empty()) {
    r.Fault = "the code holds characters a stage code never has, or is too long";
    return r;
  }
  // The fixed buffer caps the unpacked size: uncompress fails when the data would need more.
  std::vector<uint8_t> payload(kStageCodeMostBytes);
  uLongf size = static_cast<uLongf>(payload.size());
  if (uncompress(payload.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK) {
    r.Fault = "the code is damaged or cut short (it does not unpack)";
    return r;
  }
  payload.resize(size);
  // 14 bytes is the payload with two empty files (2 + 4 + 4 + 4). Testing it first keeps size() -
  // 4 from wrapping below zero.
  if (payload.size() < 14 || Crc(payload.data(), payload.size() - 4) != U32_At(payload.data() + payload.size() - 4)) {
    r.Fault = "the code is damaged (its checksum does not hold)";
    return r;
  }
  r.Stage = payload[0] | payload[1] << 8;
  if (r.Stage < 1 || r.Stage > 400) {
    r.Fault = "the code names no stage from 1 to 400";
    return r;
  }
  const uint8_t* p = payload.data() + 2;
  const size_t n = payload.size() - 2;
  const uint32_t maze_size = U32_At(p);
  // The 12 are two lengths and the checksum, so the color length read next lies inside the
  // payload. `n` is at least 12 here.
  if (maze_size > n - 12) {
    r.Fault = "the code is damaged (its maze file runs past its end)";
    return r;
  }
  const uint32_t color_size = U32_At(p + 4 + maze_size);
  // The sum must match exactly, so extra bytes are refused too: files of 100 and 20 bytes need n =
  // 132.
  if (static_cast<size_t>(maze_size) + color_size + 12 != n) {
    r.Fault = "the code is damaged (its parts do not add up)";
    return r;
  }
  r.Maze.assign(p + 4, p + 4 + maze_size);
  r.Color.assign(p + 8 + maze_size, p + 8 + maze_size + color_size);
  Stage_File file;
  if (!Parse_Maze_File(r.Maze.data(), r.Maze.size(), "the stage code", file)) {
    r.Fault = "the code's stage is not one the game can read";
    return r;
  }
  Parse_Color_File(r.Color.data(), r.Color.size(), "the stage code", static_cast<int>(file.Blocks.size()), file.Colors);
  // Pack_Fault expects the walls to be applied to the cells already.
  Apply_Walls(file.Header, file.Lines, file.Blocks);
  const std::string fault = Pack_Fault(file);
  if (!fault.empty()) {
    r.Fault = "the code's stage fails the pack's checks: " + fault;
    return r;
  }
  // On a fault `File` is left unset, though Stage, Maze and Color may already be filled, so Fault
  // is what tells success.
  r.File = std::move(file);
  return r;
}
