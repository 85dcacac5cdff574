/*
 * Builds oversized or malformed answers in memory: JSON text chosen by case name, and a PNG whose
 * header need not match its pixel data. The JSON is joined as plain text, with no JSON library, so
 * it can take shapes a writer would refuse. The PNG goes through zlib and carries correct
 * checksums, so a reader gets past the chunk checks to the declared size.
 */
#include "tools/reference_server/hostile_cases.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kDeepNesting = 300000;
constexpr size_t kZeroListBytes = 5u << 20;
constexpr int kManyBanners = 1000;
constexpr int kSlashPairs = 1000000;
constexpr int kPngRowsGiven = 4;  // rows of pixel data actually sent

// Neither argument is escaped here, so both must already be valid inside a JSON string.
std::string Banner(const std::string& link, const std::string& picture) {
  return "{\"adlink_andro\":\"" + link + "\",\"adlink_ios\":\"\",\"adimgurl\":\"" + picture + "\"}";
}

std::string Big_Endian(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The length field counts only the data, while the checksum covers the type and the data.
std::string Chunk(const char* type, const std::string& data) {
  std::string body = std::string(type, 4) + data;
  uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return Big_Endian(static_cast<uint32_t>(data.size())) + body + Big_Endian(static_cast<uint32_t>(crc));
}

}  // namespace

std::string Hostile_Document(const std::string& name, const std::string& server) {
  if (name == "deep_nesting") return "{\"adbanner\":" + std::string(kDeepNesting, '[') + "}";
  if (name == "zero_banner_list") {
    std::string doc = "{\"adbanner\":[0";
    // The opening is 14 bytes and each step adds 2, so the loop stops at exactly 5,242,880 bytes;
    // the spare 16 hold the closing "]}".
    doc.reserve(kZeroListBytes + 16);
    while (doc.size() < kZeroListBytes) doc += ",0";
    return doc + "]}";
  }
  if (name == "many_banners") {
    std::string doc = "{\"adbanner\":[";
    for (int i = 0; i < kManyBanners; ++i)
      doc += (i ? "," : "") + Banner("http://ads.test/" + std::to_string(i), server + "/banner/b.png");
    return doc + "]}";
  }
  if (name == "slash_link") {
    std::string link;
    link.reserve(static_cast<size_t>(kSlashPairs) * 3);
    // In JSON text "\\/" is a backslash and a slash.
    for (int i = 0; i < kSlashPairs; ++i) link += "\\\\/";
    return "{\"adbanner\":[" + Banner("http://ads.test/" + link, "") + "]}";
  }
  return std::string();
}

std::string Hostile_Png(int width, int height) {
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  std::string header = Big_Endian(static_cast<uint32_t>(width)) + Big_Endian(static_cast<uint32_t>(height));
  header += std::string{8, 2, 0, 0, 0};  // 8-bit RGB, no interlace
  // Each row is a filter byte and its pixels; only the first few rows are sent.
  size_t row = 1 + static_cast<size_t>(width) * 3;
  std::vector<Bytef> rows(row * kPngRowsGiven, 0);
  uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
  std::vector<Bytef> packed(packed_size);
  // packed_size goes in as the buffer's capacity and comes back as the bytes used, which is what
  // idat copies.
  compress(packed.data(), &packed_size, rows.data(), static_cast<uLong>(rows.size()));
  std::string idat(reinterpret_cast<const char*>(packed.data()), packed_size);
  return std::string(kSignature, 8) + Chunk("IHDR", header) + Chunk("IDAT", idat) + Chunk("IEND", "");
}
