// sheetpack: packs PNG pictures into one sprite sheet and writes its frame list.
//
//   sheetpack OUT.png OUT.plist IN.png...
//
// Each picture becomes a frame named after its file ("btn_blue.png"). Pictures are
// placed bottom-left on a skyline, tallest first, with 2 px of padding around each;
// the padding repeats the picture's border pixels so that linear filtering at a
// frame's edge samples the picture itself, not its neighbour. The sheet is the
// smallest power-of-two size found. The same inputs always give the same bytes:
// the order is fixed by size and name, and the PNG carries no time stamp.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kPadding = 2;         // pixels around each picture
constexpr int kMaxSheetSide = 4096;  // larger textures are not safe on phones
constexpr int kChannels = 4;         // RGBA

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA rows from the top
  int x = 0;                    // placed position of the picture (inside its padding)
  int y = 0;
};

struct Segment {
  int x;
  int y;
  int width;
};

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool readPng(const std::string& path, Picture& out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    std::fprintf(stderr, "===>> sheetpack: cannot read %s: %s\n", path.c_str(), image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "===>> sheetpack: cannot decode %s: %s\n", path.c_str(), image.message);
    png_image_free(&image);
    return false;
  }
  if (out.width <= 0 || out.height <= 0) {
    std::fprintf(stderr, "===>> sheetpack: %s has no pixels\n", path.c_str());
    return false;
  }
  return true;
}

int nextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// The lowest spot (then the leftmost) where a w x h cell fits under the sheet width.
bool findSpot(const std::vector<Segment>& skyline, int sheetWidth, int w, int h, int& bestX, int& bestY) {
  long bestTop = -1;
  for (size_t i = 0; i < skyline.size(); ++i) {
    int x = skyline[i].x;
    if (x + w > sheetWidth) break;
    int y = 0;
    for (size_t j = i; j < skyline.size() && skyline[j].x < x + w; ++j) y = std::max(y, skyline[j].y);
    long top = static_cast<long>(y) + h;
    if (bestTop < 0 || top < bestTop) {
      bestTop = top;
      bestX = x;
      bestY = y;
    }
  }
  return bestTop >= 0;
}

// Raises the skyline over [x, x + w) to y and merges neighbours of equal height.
void raiseSkyline(std::vector<Segment>& skyline, int x, int y, int w) {
  std::vector<Segment> next;
  for (const Segment& s : skyline) {
    int end = s.x + s.width;
    if (end <= x || s.x >= x + w) {
      next.push_back(s);
      continue;
    }
    if (s.x < x) next.push_back({s.x, s.y, x - s.x});
    if (s.x <= x) next.push_back({x, y, w});
    if (end > x + w) next.push_back({x + w, s.y, end - (x + w)});
  }
  skyline.clear();
  for (const Segment& s : next) {
    if (!skyline.empty() && skyline.back().y == s.y) {
      skyline.back().width += s.width;
    } else {
      skyline.push_back(s);
    }
  }
}

// Places every picture for one sheet width; the height used, or -1 when one is too wide.
int packForWidth(std::vector<Picture>& pictures, int sheetWidth) {
  std::vector<Segment> skyline{{0, 0, sheetWidth}};
  int used = 0;
  for (Picture& p : pictures) {
    int w = p.width + 2 * kPadding;
    int h = p.height + 2 * kPadding;
    int x = 0;
    int y = 0;
    if (!findSpot(skyline, sheetWidth, w, h, x, y)) return -1;
    raiseSkyline(skyline, x, y + h, w);
    p.x = x + kPadding;
    p.y = y + kPadding;
    used = std::max(used, y + h);
  }
  return used;
}

// Tries each power-of-two width and keeps the smallest sheet (then the squarer one).
bool chooseLayout(std::vector<Picture>& pictures, int& sheetWidth, int& sheetHeight) {
  long bestArea = -1;
  int bestWidth = 0;
  for (int width = 64; width <= kMaxSheetSide; width <<= 1) {
    int used = packForWidth(pictures, width);
    if (used < 0 || used > kMaxSheetSide) continue;
    int height = nextPowerOfTwo(used);
    long area = static_cast<long>(width) * height;
    bool squarer = std::max(width, height) < std::max(bestWidth, sheetHeight);
    if (bestArea < 0 || area < bestArea || (area == bestArea && squarer)) {
      bestArea = area;
      bestWidth = width;
      sheetHeight = height;
    }
  }
  if (bestArea < 0) return false;
  sheetWidth = bestWidth;
  packForWidth(pictures, sheetWidth);
  return true;
}

// Copies the picture and extrudes its border into the padding around it.
void blit(const Picture& p, std::vector<uint8_t>& sheet, int sheetWidth) {
  for (int dy = -kPadding; dy < p.height + kPadding; ++dy) {
    int sy = std::clamp(dy, 0, p.height - 1);
    for (int dx = -kPadding; dx < p.width + kPadding; ++dx) {
      int sx = std::clamp(dx, 0, p.width - 1);
      const uint8_t* src = &p.pixels[(static_cast<size_t>(sy) * p.width + sx) * kChannels];
      uint8_t* dst = &sheet[(static_cast<size_t>(p.y + dy) * sheetWidth + (p.x + dx)) * kChannels];
      std::memcpy(dst, src, kChannels);
    }
  }
}

bool writePng(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) {
    std::fprintf(stderr, "===>> sheetpack: cannot write %s: %s\n", path.c_str(), image.message);
    return false;
  }
  return true;
}

bool writeList(const std::string& path, const std::string& textureName, std::vector<Picture> pictures) {
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) { return a.name < b.name; });
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    std::fprintf(stderr, "===>> sheetpack: cannot write %s\n", path.c_str());
    return false;
  }
  std::fprintf(out, "# Sprite sheet frames, made by sheetpack at build time.\n");
  std::fprintf(out, "texture %s\n", textureName.c_str());
  for (const Picture& p : pictures) {
    std::fprintf(out, "frame %s %d %d %d %d\n", p.name.c_str(), p.x, p.y, p.width, p.height);
  }
  bool ok = std::fclose(out) == 0;
  if (!ok) std::fprintf(stderr, "===>> sheetpack: cannot finish %s\n", path.c_str());
  return ok;
}

bool loadAll(int count, char** paths, std::vector<Picture>& pictures) {
  for (int i = 0; i < count; ++i) {
    Picture p;
    p.name = baseName(paths[i]);
    if (!readPng(paths[i], p)) return false;
    for (const Picture& q : pictures) {
      if (q.name == p.name) {
        std::fprintf(stderr, "===>> sheetpack: two pictures are named %s\n", p.name.c_str());
        return false;
      }
    }
    pictures.push_back(std::move(p));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: sheetpack OUT.png OUT.plist IN.png...\n");
    return 2;
  }
  const std::string sheetPath = argv[1];
  const std::string listPath = argv[2];
  std::vector<Picture> pictures;
  if (!loadAll(argc - 3, argv + 3, pictures)) return 1;

  // Tallest first packs a skyline tightly; the name settles ties so the layout never
  // depends on the order of the command line.
  std::sort(pictures.begin(), pictures.end(), [](const Picture& a, const Picture& b) {
    if (a.height != b.height) return a.height > b.height;
    if (a.width != b.width) return a.width > b.width;
    return a.name < b.name;
  });
  int width = 0;
  int height = 0;
  if (!chooseLayout(pictures, width, height)) {
    std::fprintf(stderr, "===>> sheetpack: the pictures do not fit a %d x %d sheet\n", kMaxSheetSide, kMaxSheetSide);
    return 1;
  }
  std::vector<uint8_t> sheet(static_cast<size_t>(width) * height * kChannels, 0);
  for (const Picture& p : pictures) blit(p, sheet, width);
  if (!writePng(sheetPath, sheet, width, height)) return 1;
  if (!writeList(listPath, baseName(sheetPath), pictures)) return 1;
  std::printf("sheetpack: %zu frames in a %d x %d sheet\n", pictures.size(), width, height);
  return 0;
}
