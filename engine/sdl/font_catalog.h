// Where the text service finds its faces: a font name to a face, and the faces that may draw a
// character the first one lacks, best first. Each platform has its own catalog, picked by the
// build: fontconfig on the desktop, the game's bundled font table in the browser. The text
// service checks every answer against the face's own character map.
#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdl/ttf_fonts.h"

namespace engine {

// A font given as a file name rather than a family name.
inline bool looksLikeFontFile(const std::string& name) {
  auto endsWith = [&](const char* ext) {
    std::string e(ext);
    if (name.size() < e.size()) return false;
    std::string tail = name.substr(name.size() - e.size());
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return tail == e;
  };
  return endsWith(".ttf") || endsWith(".otf") || endsWith(".ttc");
}

// Faces in preference order for one font name and language.
class RankedFaces {
 public:
  virtual ~RankedFaces() = default;
  virtual int size() const = 0;
  virtual FontFace face(int i) const = 0;
  // What the catalog knows of the face's characters (a hint: the face itself decides).
  virtual bool mayHave(int i, char32_t c) const = 0;
};

class FontCatalog {
 public:
  virtual ~FontCatalog() = default;
  // The face a font name ("Arial", "Arial:bold") stands for; empty when none.
  virtual FontFace match(const std::string& name) = 0;
  // The faces for a name and a language hint ("ko", "zh-tw", or empty), best first; `trim`
  // leaves out faces that add no character to those before them. Kept by the catalog; null
  // (and a log line) when it has none.
  virtual const RankedFaces* ranked(const std::string& name, const std::string& lang, bool trim) = 0;
  // Grows each time faces have come since the catalog was made (the browser fetches a
  // language's face when it is first needed); the text service then chooses its faces anew.
  virtual uint64_t generation() const { return 0; }
  // No face has `c` for a text in `lang`: a catalog that can fetch a face for it may start to.
  virtual void missing(char32_t /*c*/, const std::string& /*lang*/) {}
  // Reads now what the first question would (fontconfig's configuration and caches).
  virtual void prepare() {}
};

std::unique_ptr<FontCatalog> createFontCatalog();

// The bundled catalog's folder of faces (the browser's "/fonts" unless set; on
// the phone "fonts" of the app's assets); read when a catalog is made.
void setBundledFontDir(const std::string& dir);
// How the bundled catalog asks for a face it lacks (the browser fetches the CJK faces when
// first needed); none by default, where every face is shipped.
void setBundledFontFetcher(std::function<void(const std::string& file)> fetch);
// A face asked for has been written into the folder.
void bundledFontArrived();

}  // namespace engine
