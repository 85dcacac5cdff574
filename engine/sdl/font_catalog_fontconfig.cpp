// The desktop's catalog: fontconfig's match and sort, cached by name and language.
#include <fontconfig/fontconfig.h>

#include <map>
#include <tuple>

#include "engine/sdl/font_catalog.h"
#include "engine/sdl/start_up_spans.h"
#include "engine/log.h"

namespace engine {
namespace {

// Only a missing file makes the face empty; a missing index stays 0 and a missing family becomes
// "". Both strings point into the pattern's own storage, so they are not freed here and must be
// read before the pattern is destroyed.
FontFace faceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
  int index = 0;
  // For example 0x20001, instance 2 of face 1, is cut to 1 below.
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  FcChar8* family = nullptr;
  FcPatternGetString(font, FC_FAMILY, 0, &family);
  // The high bits of the index name an instance of a variable font.
  return {reinterpret_cast<const char*>(file), index & 0xFFFF, family ? reinterpret_cast<const char*>(family) : ""};
}

// A file name is not a fontconfig pattern; its fallbacks are the default font's.
FcPattern* parsePattern(const std::string& name) {
  // "Arial:bold" is parsed as it stands, while "Arial.TTF" gives an empty pattern for the
  // substitutions to fill in. The caller destroys the result.
  const std::string spec = looksLikeFontFile(name) ? std::string() : name;
  return FcNameParse(reinterpret_cast<const FcChar8*>(spec.c_str()));
}

// Owns one sorted result. face and mayHave do not check their index, so it must lie from 0 to
// size() - 1.
class SortedSet : public RankedFaces {
 public:
  explicit SortedSet(FcFontSet* set) : set_(set) {}
  ~SortedSet() override {
    if (set_) FcFontSetDestroy(set_);
  }
  SortedSet(const SortedSet&) = delete;
  SortedSet& operator=(const SortedSet&) = delete;
  int size() const override { return set_ ? set_->nfont : 0; }
  FontFace face(int i) const override { return faceOf(set_->fonts[i]); }
  bool mayHave(int i, char32_t c) const override {
    FcCharSet* chars = nullptr;
    return FcPatternGetCharSet(set_->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, c);
  }

 private:
  FcFontSet* set_;
};

// fontconfig starts on the first question, on the thread that asks it (the frame thread): its start reads
// its configuration and every font folder's cache, which a start-up whose first screens show pictures only
// need not wait for. It never starts on a thread of its own, as it reads the environment while starting.
class FontconfigCatalog : public FontCatalog {
 public:
  FontFace match(const std::string& name) override {
    start();
    FcPattern* pattern = parsePattern(name);
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return {};
    FontFace face = faceOf(font);
    FcPatternDestroy(font);
    return face;
  }

  void prepare() override { start(); }

  const RankedFaces* ranked(const std::string& name, const std::string& lang, bool trim) override {
    auto key = std::make_tuple(name, lang, trim);
    auto known = sets_.find(key);
    if (known != sets_.end()) return known->second.get();
    start();
    FcFontSet* set = nullptr;
    if (FcPattern* pattern = parsePattern(name)) {
      if (!lang.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.c_str()));
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result;
      set = FcFontSort(nullptr, pattern, trim ? FcTrue : FcFalse, nullptr, &result);
      FcPatternDestroy(pattern);
    }
    std::unique_ptr<SortedSet> entry;
    if (set) entry = std::make_unique<SortedSet>(set);
    else log("===>> Fonts: fontconfig gives no fallback fonts for \"%s\"", name.c_str());
    const RankedFaces* out = entry.get();
    sets_[key] = std::move(entry);
    return out;
  }

 private:
  void start() {
    if (started_) return;
    started_ = true;
    StartUpSpanTimer timed(StartUpSpan::FontsStart);
    if (!FcInit()) log("===>> Fonts: fontconfig did not initialise");
  }

  bool started_ = false;
  std::map<std::tuple<std::string, std::string, bool>, std::unique_ptr<SortedSet>> sets_;
};

}  // namespace

std::unique_ptr<FontCatalog> createFontCatalog() { return std::make_unique<FontconfigCatalog>(); }

}  // namespace engine
