/*
 * Loads PNG and JPEG bytes into RGBA pixels and passes pixels on for saving. Loading goes through
 * gates in a fixed order: the size is read from the header by hand and held against the limits, a
 * PNG's chunks are walked, and only then does the installed codec decode. Its result is checked
 * once more before the picture's fields change, so a failed load leaves the old picture as it was.
 * The codec is process-wide state behind a mutex, and a refusing one fills the place when none is
 * set.
 */
#include "engine/image.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/log.h"
#include "engine/image_codec.h"

namespace engine {
namespace {

constexpr int kBytesPerPixel = 4;

enum class FileKind { Unknown, Png, Jpeg };

// The extension keeps its dot: "a/B.PNG" gives ".png". In "v1.2/pic" the last dot lies before the
// last slash, so it belongs to a folder and the result is empty.
std::string lowerExtension(const std::string& path) {
  size_t slash = path.find_last_of('/');
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

FileKind kindForPath(const std::string& path) {
  std::string ext = lowerExtension(path);
  if (ext == ".png") return FileKind::Png;
  if (ext == ".jpg" || ext == ".jpeg") return FileKind::Jpeg;
  return FileKind::Unknown;
}

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngHeaderEnd = 24;  // signature, chunk length, "IHDR", width, height
constexpr size_t kPngChunkOverhead = 12;  // length, type and checksum around a chunk's data

// Each byte is widened before its shift, as a byte of 0x80 or more shifted by 24 would not fit a
// signed int. The bytes 00 00 02 80 give 640.
uint32_t bigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int bigEndian16(const uint8_t* p) { return (p[0] << 8) | p[1]; }

bool readPngSize(const uint8_t* data, size_t size, int* width, int* height) {
  // The length test comes first, so the comparisons and the reads up to byte 23 stay inside the
  // data.
  if (size < kPngHeaderEnd || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0 ||
      std::memcmp(data + 12, "IHDR", 4) != 0)
    return false;
  // A value above INT32_MAX is clamped, so a huge side stays a huge positive number for the limit
  // check instead of turning negative.
  uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
  *width = w > INT32_MAX ? INT32_MAX : static_cast<int>(w);
  *height = h > INT32_MAX ? INT32_MAX : static_cast<int>(h);
  return true;
}

// Every chunk lies inside the bytes, up to and including IEND. The PNG reader
// reads a chunk running past the end as if the last bytes came again and
// loops for ever (a 77-byte picture froze it), so such a file never reaches it.
bool pngChunksInside(const uint8_t* data, size_t size) {
  // Needs at least the 8 signature bytes, or the unsigned subtraction below wraps; the caller has
  // already had the longer header accepted.
  size_t at = sizeof kPngSignature;
  while (size - at >= kPngChunkOverhead) {
    uint32_t length = bigEndian32(data + at);
    // Compares with the room left instead of adding to the position, so a huge length cannot
    // overflow. With 57 bytes and a chunk at 33, 24 remain, 12 are overhead, and a length above 12
    // is refused. This also keeps the position from passing the size.
    if (length > size - at - kPngChunkOverhead) return false;
    bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
    at += kPngChunkOverhead + length;
    if (end) return true;
  }
  return false;
}

// A start-of-frame marker: baseline, progressive, lossless and arithmetic forms.
bool isStartOfFrame(uint8_t marker) {
  // The three gaps in the range are not frames: 0xc4 holds Huffman tables, 0xc8 is reserved and
  // 0xcc sets arithmetic conditioning.
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Walks the segments up to the first frame header, which holds the size.
bool readJpegSize(const uint8_t* data, size_t size, int* width, int* height) {
  if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return false;
  size_t at = 2;
  while (at + 1 < size) {
    if (data[at] != 0xff) return false;
    uint8_t marker = data[at + 1];
    // Steps one byte only, so that in FF FF C0 the second FF is read again as the start of the
    // real marker.
    ++at;
    if (marker == 0xff) continue;  // fill byte before a marker
    ++at;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length follows
    if (marker == 0xd9 || marker == 0xda || at + 2 > size) return false;  // image data before any frame
    // The length counts its own two bytes, so anything below 2 is malformed, and adding it to the
    // position lands on the next marker.
    int length = bigEndian16(data + at);
    if (length < 2) return false;
    if (isStartOfFrame(marker)) {
      // Seven bytes cover the length (2), sample precision (1), height (2) and width (2), in that
      // order.
      if (length < 7 || at + 7 > size) return false;
      *height = bigEndian16(data + at + 3);
      *width = bigEndian16(data + at + 5);
      return true;
    }
    // This may jump past the end; the loop condition then stops the walk and the result is false.
    at += static_cast<size_t>(length);
  }
  return false;
}

}  // namespace

namespace {
// Decodes and saves nothing, so a program without a platform fails safely.
class NullImageCodec : public ImageCodec {
 public:
  bool decode(const uint8_t*, size_t, int&, int&, std::vector<uint8_t>&, std::string& error) override {
    error = "no image decoder is installed";
    return false;
  }
  bool save(const Image&, ImageFileKind, const std::string&, std::string& error) override {
    error = "no image encoder is installed";
    return false;
  }
};

// Guards only the pointer below. Decoding and saving run outside the lock, so several threads may
// be inside one codec at once.
std::mutex g_codecMutex;
std::shared_ptr<ImageCodec> g_codec;
}  // namespace

void setImageCodec(std::shared_ptr<ImageCodec> codec) {
  std::lock_guard<std::mutex> lock(g_codecMutex);
  // If this was the last reference, the old codec is destroyed here with the lock held, so its
  // destructor must not call setImageCodec or imageCodec.
  g_codec = std::move(codec);
}

std::shared_ptr<ImageCodec> imageCodec() {
  std::lock_guard<std::mutex> lock(g_codecMutex);
  // Filling the gap here means callers can use the result without a null check. The returned copy
  // keeps a codec alive through a call even if another thread replaces it meanwhile.
  if (!g_codec) g_codec = std::make_shared<NullImageCodec>();
  return g_codec;
}

bool readImageSize(const uint8_t* data, size_t size, int* width, int* height) {
  if (!data) return false;
  // Neither reader writes the sizes unless it succeeds, so on false the caller's values are
  // untouched.
  return readPngSize(data, size, width, height) || readJpegSize(data, size, width, height);
}

Image::Image(int width, int height, Color4B fill) {
  // A side of zero or less leaves the default empty 0 x 0 picture.
  if (width <= 0 || height <= 0) return;
  width_ = width;
  height_ = height;
  // The cast makes the whole product size_t, where int could overflow for large sides.
  pixels_.resize(static_cast<size_t>(width) * height * kBytesPerPixel);
  for (size_t i = 0; i < pixels_.size(); i += kBytesPerPixel) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

bool Image::initWithImageData(const uint8_t* data, size_t size, int maxWidth, int maxHeight) {
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    log("===>> Image: no image data (%zu bytes)", size);
    return false;
  }
  int declaredWidth = 0, declaredHeight = 0;
  if (!readImageSize(data, size, &declaredWidth, &declaredHeight)) {
    log("===>> Image: %zu bytes are neither a PNG nor a JPEG header", size);
    return false;
  }
  // The limit bounds what a small file can make the decoder allocate: at the default of 8192 a
  // side, the pixels take at most 256 MiB.
  if (declaredWidth <= 0 || declaredHeight <= 0 || declaredWidth > maxWidth || declaredHeight > maxHeight) {
    log("===>> Image: refused a %d x %d picture (at most %d x %d here)", declaredWidth, declaredHeight, maxWidth,
        maxHeight);
    return false;
  }
  if (std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0 && !pngChunksInside(data, size)) {
    log("===>> Image: refused a PNG of %zu bytes whose chunks run past its end or lack IEND", size);
    return false;
  }
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  std::string error;
  if (!imageCodec()->decode(data, size, width, height, rgba, error)) {
    log("===>> Image: cannot decode %zu bytes: %s", size, error.c_str());
    return false;
  }
  // The buffer must match the sides exactly, 200 bytes for 10 x 5, because pixel and setPixel
  // check coordinates against the sides and never against the buffer.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * kBytesPerPixel) {
    log("===>> Image: the decoder gave %d x %d with %zu bytes; refused", width, height, rgba.size());
    return false;
  }
  width_ = width;
  height_ = height;
  pixels_ = std::move(rgba);
  return true;
}

bool Image::initWithImageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log("===>> Image: cannot open %s", path.c_str());
    return false;
  }
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration. An empty file gives size 0, which initWithImageData refuses.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Uses the default side limits. A failure logs twice: the reason there, the path here.
  if (!initWithImageData(bytes.data(), bytes.size())) {
    log("===>> Image: %s is not a readable PNG or JPEG", path.c_str());
    return false;
  }
  return true;
}

bool Image::saveToFile(const std::string& path) const {
  FileKind kind = kindForPath(path);
  if (kind == FileKind::Unknown) {
    log("===>> Image: cannot save %s: only .png, .jpg and .jpeg are written", path.c_str());
    return false;
  }
  if (empty()) {
    log("===>> Image: nothing to save to %s", path.c_str());
    return false;
  }
  std::string error;
  bool saved = imageCodec()->save(*this, kind == FileKind::Png ? ImageFileKind::Png : ImageFileKind::Jpeg, path, error);
  if (!saved) log("===>> Image: cannot save %s: %s", path.c_str(), error.c_str());
  return saved;
}

// Outside the picture the answer is transparent black, which also covers an empty picture.
Color4B Image::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Rows follow each other without padding: in a picture 10 wide, x 3 and y 2 start at byte (2 *
  // 10 + 3) * 4 = 92.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * kBytesPerPixel];
  return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Color4B c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * kBytesPerPixel];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

}  // namespace engine
