// The picture decoder's size check: the header is read without decoding, and
// no picture larger than the caller's limits is ever decoded.
#include "engine/image.h"
#include "fuzz/fuzz_support.h"

namespace {
constexpr int kMaxWidth = 2048, kMaxHeight = 1024;  // the banner's limits
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Prepare();
  int width = 0, height = 0;
  bool known = engine::readImageSize(data, size, &width, &height);
  engine::Image image;
  if (!image.initWithImageData(data, size, kMaxWidth, kMaxHeight)) return 0;
  if (!known) Fuzz_Fail("decoded a picture whose header gave no size");
  if (image.width() > kMaxWidth || image.height() > kMaxHeight) Fuzz_Fail("decoded a picture over the limits");
  return 0;
}
