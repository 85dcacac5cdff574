// The browser's catalog: no system fonts, only the game's bundled faces (cut down at build
// time to the characters the game's texts use, see tools/web/subset_fonts.py), in the order
// fontconfig gives them on the desktop: the Latin face first, then the face of the text's
// language, then the rest. The phone takes the same faces from its app's assets: the files are
// found and opened through SDL's file layer, which reads an APK's assets for a relative path.
//
// The browser ships the Latin, Thai and DejaVu faces with its page and fetches each CJK face
// when a text needs a character no face at hand has (its language was chosen); a small face of
// the language names alone stands in until then (the language list shows every name). The
// page writes a fetched face into the font folder and calls bundledFontArrived; the catalog
// then looks at the folder again and the text service chooses its faces anew. The phone ships
// every face and sets no fetcher.
#include <SDL.h>

#include <functional>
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
  bool onDemand;     // the browser fetches it when first needed rather than shipping it
};

// Liberation Sans keeps Arial's metrics, as fontconfig's own alias does on the desktop.
constexpr BundledFace kFaces[] = {
    {"LiberationSans-Regular.ttf", "Liberation Sans", "", false},
    {"NotoSansCJK-KR.otf", "Noto Sans CJK KR", "ko", true},
    {"NotoSansCJK-JP.otf", "Noto Sans CJK JP", "ja", true},
    {"NotoSansCJK-SC.otf", "Noto Sans CJK SC", "zh-cn", true},
    {"NotoSansCJK-TC.otf", "Noto Sans CJK TC", "zh-tw", true},
    {"Loma.ttf", "Loma", "th", false},
    {"DejaVuSans.ttf", "DejaVu Sans", "", false},
    {"NotoSansCJK-Names.otf", "Noto Sans CJK", "", false},
};

// Faces written into the font folder since the start (see bundledFontArrived).
uint64_t g_arrivals = 0;

std::function<void(const std::string&)>& fetcher() {
  static std::function<void(const std::string&)> fetch;
  return fetch;
}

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
  BundledCatalog() { scan(); }

  // Every family name is Arial's stand-in: the game asks for no other.
  FontFace match(const std::string&) override {
    refresh();
    if (present_.empty()) return {};
    return faceOf(present_.front());
  }

  const RankedFaces* ranked(const std::string&, const std::string& lang, bool) override {
    refresh();
    auto it = lists_.find(lang);
    if (it == lists_.end()) it = lists_.find("");
    return &it->second;
  }

  uint64_t generation() const override { return g_arrivals; }

  // The face of the text's language, when it is one fetched on demand and not yet here.
  void missing(char32_t, const std::string& lang) override {
    if (lang.empty() || !fetcher()) return;
    for (const BundledFace& f : kFaces) {
      if (!f.onDemand || lang != f.lang || has(f.file)) continue;
      log("===>> Fonts: fetching %s for the texts in %s", f.file, lang.c_str());
      fetcher()(f.file);
    }
  }

 private:
  struct Present {
    BundledFace entry;
    std::string path;
  };

  void scan() {
    present_.clear();
    lists_.clear();
    for (const BundledFace& f : kFaces) {
      std::string path = fontDir() + "/" + f.file;
      if (exists(path)) {
        present_.push_back({f, path});
      } else if (!f.onDemand || !fetcher()) {
        log("===>> Fonts: the bundled font %s is missing", path.c_str());
      }
    }
    for (const std::string lang : {"", "ko", "ja", "zh-cn", "zh-tw", "th", "vi"}) lists_.emplace(lang, order(lang));
    scanned_ = g_arrivals;
  }

  void refresh() {
    if (scanned_ != g_arrivals) scan();
  }

  bool has(const char* file) const {
    for (const Present& p : present_)
      if (std::string(p.entry.file) == file) return true;
    return false;
  }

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
  uint64_t scanned_ = 0;
};

}  // namespace

void setBundledFontDir(const std::string& dir) { fontDir() = dir; }

void setBundledFontFetcher(std::function<void(const std::string& file)> fetch) { fetcher() = std::move(fetch); }

void bundledFontArrived() { ++g_arrivals; }

std::unique_ptr<FontCatalog> createFontCatalog() { return std::make_unique<BundledCatalog>(); }

}  // namespace engine
