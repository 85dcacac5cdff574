// The browser's catalog: no system fonts, only the game's bundled faces (cut down at build
// time to the characters the game's texts use, see tools/web/subset_fonts.py), in the order
// fontconfig gives them on the desktop: the Latin face first, then the face of the text's
// language, then the rest. The phone takes the same faces from its app's assets: the files are
// found and opened through SDL's file layer, which reads an APK's assets for a relative path.
#include <SDL.h>

#include <map>
#include <vector>

#include "engine/sdl/font_catalog.h"
#include "engine/log.h"

#ifndef MAZE_BUNDLED_FONT_DIR
#define MAZE_BUNDLED_FONT_DIR "/fonts"
#endif

namespace engine {
namespace {

struct BundledFace {
  const char* file;
  const char* family;
  const char* lang;  // the language hint it is preferred for; empty: none
};

// Liberation Sans keeps Arial's metrics, as fontconfig's own alias does on the desktop.
constexpr BundledFace kFaces[] = {
    {"LiberationSans-Regular.ttf", "Liberation Sans", ""},
    {"NotoSansCJK-KR.otf", "Noto Sans CJK KR", "ko"},
    {"NotoSansCJK-JP.otf", "Noto Sans CJK JP", "ja"},
    {"NotoSansCJK-SC.otf", "Noto Sans CJK SC", "zh-cn"},
    {"NotoSansCJK-TC.otf", "Noto Sans CJK TC", "zh-tw"},
    {"Loma.ttf", "Loma", "th"},
    {"DejaVuSans.ttf", "DejaVu Sans", ""},
};

std::string& fontDir() {
  static std::string dir = MAZE_BUNDLED_FONT_DIR;
  return dir;
}

bool exists(const std::string& path) {
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  if (!file) return false;
  SDL_RWclose(file);
  return true;
}

class FaceList : public RankedFaces {
 public:
  explicit FaceList(std::vector<FontFace> faces) : faces_(std::move(faces)) {}
  int size() const override { return static_cast<int>(faces_.size()); }
  FontFace face(int i) const override { return faces_[static_cast<size_t>(i)]; }
  // The subset faces are small; their own character maps answer.
  bool mayHave(int, char32_t) const override { return true; }

 private:
  std::vector<FontFace> faces_;
};

class BundledCatalog : public FontCatalog {
 public:
  BundledCatalog() {
    for (const BundledFace& f : kFaces) {
      std::string path = fontDir() + "/" + f.file;
      if (exists(path)) {
        present_.push_back({f, path});
      } else {
        log("===>> Fonts: the bundled font %s is missing", path.c_str());
      }
    }
    for (const std::string lang : {"", "ko", "ja", "zh-cn", "zh-tw", "th", "vi"}) lists_.emplace(lang, order(lang));
  }

  // Every family name is Arial's stand-in: the game asks for no other.
  FontFace match(const std::string&) override {
    if (present_.empty()) return {};
    return faceOf(present_.front());
  }

  const RankedFaces* ranked(const std::string&, const std::string& lang, bool) override {
    auto it = lists_.find(lang);
    if (it == lists_.end()) it = lists_.find("");
    return &it->second;
  }

 private:
  struct Present {
    BundledFace entry;
    std::string path;
  };

  static FontFace faceOf(const Present& p) { return {p.path, 0, p.entry.family}; }

  FaceList order(const std::string& lang) const {
    std::vector<FontFace> faces;
    if (!present_.empty()) faces.push_back(faceOf(present_.front()));
    for (size_t i = 1; i < present_.size(); ++i)
      if (!lang.empty() && lang == present_[i].entry.lang) faces.push_back(faceOf(present_[i]));
    for (size_t i = 1; i < present_.size(); ++i)
      if (lang.empty() || lang != present_[i].entry.lang) faces.push_back(faceOf(present_[i]));
    return FaceList(std::move(faces));
  }

  std::vector<Present> present_;
  std::map<std::string, FaceList> lists_;
};

}  // namespace

void setBundledFontDir(const std::string& dir) { fontDir() = dir; }

std::unique_ptr<FontCatalog> createFontCatalog() { return std::make_unique<BundledCatalog>(); }

}  // namespace engine
