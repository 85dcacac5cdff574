// Base64 and the scrambling pair: decoding never fails on any text, and every
// decoded message encodes and decodes back to itself.
#include <string>

#include "fuzz/fuzz_support.h"
#include "online/model/base64.h"
#include "online/model/quillmark.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string decoded = base64_decode(bytes);
  if (decoded.size() > bytes.size()) Fuzz_Fail("base64 decoded to more bytes than it read");
  if (base64_decode(base64_encode(decoded)) != decoded) Fuzz_Fail("base64 round trip");
  if (base64_decode(base64_encode(bytes)) != bytes) Fuzz_Fail("base64 round trip of the raw input");

  std::string unscrambled = quillmark_decode(bytes);
  if (!bytes.empty() && quillmark_decode(quillmark_encode(bytes.data(), bytes.size())) != bytes)
    Fuzz_Fail("scrambling round trip");
  if (!unscrambled.empty() &&
      quillmark_decode(quillmark_encode(unscrambled.data(), unscrambled.size())) != unscrambled)
    Fuzz_Fail("scrambling round trip of a decoded message");
  return 0;
}
