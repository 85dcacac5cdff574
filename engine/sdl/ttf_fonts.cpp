#include "engine/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/sdl/font_catalog.h"
#include "engine/log.h"
#include "engine/text_blend.h"
#include "engine/sdl/ttf_fonts.h"
#include "engine/utf8.h"
#include "engine/sdl/sdl_services.h"
#include "engine/sdl/start_up_spans.h"

namespace engine {
namespace {

// Faces stay open between labels; past this many they are all closed and
// reopened on demand (a long session of many sizes must not pile them up).
constexpr size_t kMaxOpenFaces = 64;
// Limits that keep a wild size from asking for gigabytes of pixels.
constexpr int kMaxPixelSize = 1024;

// ---- Character classes -------------------------------------------

bool inRange(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// Marks and joiners that belong to the character before them: they must be
// shaped in the same run, so they stay with its face.
bool attachesToPrevious(char32_t c) {
  return inRange(c, 0x0300, 0x036F) || inRange(c, 0x1AB0, 0x1AFF) || inRange(c, 0x1DC0, 0x1DFF) ||
         inRange(c, 0x20D0, 0x20FF) || inRange(c, 0xFE20, 0xFE2F) || inRange(c, 0xFE00, 0xFE0F) ||
         c == 0x200C || c == 0x200D || c == 0x0E31 || inRange(c, 0x0E34, 0x0E3A) ||
         inRange(c, 0x0E47, 0x0E4E) || inRange(c, 0x3099, 0x309A);
}

bool isSpace(char32_t c) { return c == ' ' || c == 0x00A0 || c == 0x3000; }

bool isThai(char32_t c) { return inRange(c, 0x0E00, 0x0E7F); }
bool isHangul(char32_t c) {
  return inRange(c, 0x1100, 0x11FF) || inRange(c, 0x3130, 0x318F) || inRange(c, 0xAC00, 0xD7AF);
}
bool isKana(char32_t c) { return inRange(c, 0x3040, 0x30FF) || inRange(c, 0x31F0, 0x31FF); }
bool isHan(char32_t c) {
  return inRange(c, 0x3400, 0x4DBF) || inRange(c, 0x4E00, 0x9FFF) || inRange(c, 0xF900, 0xFAFF) ||
         inRange(c, 0x20000, 0x3134F);
}
bool isCyrillic(char32_t c) { return inRange(c, 0x0400, 0x052F); }
bool isLatinLetter(char32_t c) {
  return inRange(c, 'A', 'Z') || inRange(c, 'a', 'z') || inRange(c, 0x00C0, 0x024F) || inRange(c, 0x1E00, 0x1EFF);
}
// Letters only Vietnamese uses among the Latin ones.
bool isVietnameseLetter(char32_t c) {
  return inRange(c, 0x1EA0, 0x1EF9) || c == 0x01A0 || c == 0x01A1 || c == 0x01AF || c == 0x01B0;
}

// The shaping script of a run (ISO 15924), from its first character that has one.
const char* scriptTag(const std::u32string& run) {
  for (char32_t c : run) {
    if (isThai(c)) return "Thai";
    if (isHangul(c)) return "Hang";
    if (inRange(c, 0x3040, 0x309F)) return "Hira";
    if (isKana(c)) return "Kana";
    if (isHan(c)) return "Hani";
    if (isCyrillic(c)) return "Cyrl";
    if (inRange(c, 0x0370, 0x03FF)) return "Grek";
    if (isLatinLetter(c)) return "Latn";
  }
  return "Zyyy";
}

// Characters written one way in Traditional and another in Simplified Chinese:
// counting them tells which regional face should draw the shared Han characters.
const std::u32string kTraditionalOnly =
    U"們這個說會時來對國學為樣麼裡後過還體發點開關東車長門問間見電話書語請謝歡戲愛歲號氣網頭錢讓動機兒義買賣飛風馬"
    U"魚鳥龍實寫讀聽認識誰幾兩從無經現進種應當歷廣場與業戰紅綠藍黃遊戲層級";
const std::u32string kSimplifiedOnly =
    U"们这个说会时来对国学为样么里后过还体发点开关东车长门问间见电话书语请谢欢戏爱岁号气网头钱让动机儿义买卖飞风马"
    U"鱼鸟龙实写读听认识谁几两从无经现进种应当历广场与业战红绿蓝黄层级";

// A language for the font catalog, so that characters shared between languages (Han)
// come from the face of the language the text is in.
std::string languageHint(const std::u32string& text) {
  bool kana = false, hangul = false, thai = false, vietnamese = false;
  int han = 0, traditional = 0, simplified = 0;
  for (char32_t c : text) {
    kana |= isKana(c);
    hangul |= isHangul(c);
    thai |= isThai(c);
    vietnamese |= isVietnameseLetter(c);
    if (isHan(c)) {
      ++han;
      traditional += kTraditionalOnly.find(c) != std::u32string::npos;
      simplified += kSimplifiedOnly.find(c) != std::u32string::npos;
    }
  }
  if (kana) return "ja";
  if (hangul) return "ko";
  if (han > 0) return traditional > simplified ? "zh-tw" : "zh-cn";
  if (thai) return "th";
  if (vietnamese) return "vi";
  return "";
}

std::string printable(const std::string& s) {
  std::string out;
  for (char ch : s) {
    if (out.size() >= 40) return out + "...";
    out.push_back(static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x80 ? '?' : ch);
  }
  return out;
}

// ---- Surfaces ---------------------------------------------------------------

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_ttf's blended output is ARGB8888; anything else is converted so that
// alpha sits in the top byte.
SurfacePtr toArgb(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return SurfacePtr(s);
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return SurfacePtr(converted);
}

uint8_t alphaAt(const SDL_Surface* s, int x, int y) {
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
  return static_cast<uint8_t>(row[x] >> 24);
}

// The rows and columns that hold ink; top < 0 when there is none.
struct InkBox {
  int left = -1, top = -1, right = -1, bottom = -1;  // inclusive
  bool empty() const { return top < 0; }
};

InkBox findInk(const SDL_Surface* s) {
  InkBox box;
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      if (alphaAt(s, x, y) == 0) continue;
      if (box.top < 0) box.top = y, box.left = x, box.right = x;
      box.bottom = y;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
    }
  }
  return box;
}

// Draws the surface's coverage in `color` over the image at (dx, dy), with
// straight-alpha "over" blending, in whole numbers.
void blendOver(Image& image, const SDL_Surface* s, int dx, int dy, Color4B color) {
  const int x0 = std::max(0, -dx), y0 = std::max(0, -dy);
  const int x1 = std::min(s->w, image.width() - dx), y1 = std::min(s->h, image.height() - dy);
  uint8_t* pixels = image.data();
  for (int y = y0; y < y1; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    uint8_t* d = pixels + (static_cast<size_t>(y + dy) * image.width() + (x0 + dx)) * 4;
    for (int x = x0; x < x1; ++x, d += 4) blendCoverage(d, static_cast<int>(row[x] >> 24), color);
  }
}

void callTtfInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (TTF_Init() != 0) log("===>> Fonts: TTF_Init failed: %s", TTF_GetError());
  });
}

// One line's piece drawn by one face, rendered.
struct RunImage {
  SurfacePtr fill;
  SurfacePtr stroke;
  int penX = 0;       // where the run starts on the line
  int originX = 0;    // pen position inside the fill surface
  int baseline = 0;   // baseline row inside the fill surface
  int strokeDX = 0;   // stroke surface position relative to the fill surface
  int strokeDY = 0;
  int advance = 0;
  InkBox ink;         // in the fill surface
};

struct LineImage {
  std::vector<RunImage> runs;
  int width = 0;       // from the leftmost ink or pen start to the end of the last advance
  int leftShift = 0;   // ink left of the pen start
  int above = 0;       // pixels above the baseline
  int below = 0;       // pixels below it
};

}  // namespace

// ---- The service ------------------------------------------------------------

class TtfFontService::Impl {
 public:
  Impl() : catalog_(createFontCatalog()) {}
  ~Impl() { closeFaces(); }

  FontFace resolve(const std::string& name) {
    auto known = primaries_.find(name);
    if (known != primaries_.end()) return known->second;
    FontFace face = looksLikeFontFile(name) ? FontFace{name, 0, name} : match(name);
    if (face.empty()) log("===>> Fonts: no font matches \"%s\"", printable(name).c_str());
    primaries_[name] = face;
    return face;
  }

  uint64_t generation() const { return catalog_->generation(); }
  void prepare() { catalog_->prepare(); }

  Image render(const std::string& utf8, const TextStyle& style) {
    if (faces_.size() > kMaxOpenFaces) closeFaces();
    Prepared p;
    if (!prepare(utf8, style, p)) return Image();
    std::vector<LineImage> lines;
    for (const auto& line : p.lines) lines.push_back(renderLine(line, p));
    return compose(lines, p, style);
  }

  std::vector<std::pair<char32_t, FontFace>> facesFor(const std::string& utf8, const TextStyle& style) {
    std::vector<std::pair<char32_t, FontFace>> out;
    Prepared p;
    if (!prepare(utf8, style, p)) return out;
    for (const auto& line : p.lines)
      for (const Piece& piece : line)
        for (char32_t c : piece.text) out.emplace_back(c, p.faces[piece.face]);
    return out;
  }

 private:
  struct FaceKey {
    std::string file;
    int index, outline;
    bool operator<(const FaceKey& o) const {
      return std::tie(file, index, outline) < std::tie(o.file, o.index, o.outline);
    }
  };
  struct OpenFace {
    TTF_Font* font;  // null: the file could not be opened
    int px;
  };

  // Consecutive characters of a line drawn by faces[face].
  struct Piece {
    size_t face;
    std::u32string text;
  };

  struct Prepared {
    int px = 0, outline = 0;
    std::string fontName, lang;
    std::vector<FontFace> faces;       // [0] is the primary face
    std::vector<TTF_Font*> fills;      // opened at px, no outline
    std::vector<std::vector<Piece>> lines;
  };

  static constexpr size_t kNoFace = static_cast<size_t>(-1);

  // Decodes, resolves and splits the text; false when there is nothing to draw.
  bool prepare(const std::string& utf8, const TextStyle& style, Prepared& p) {
    if (utf8.empty()) return false;
    callTtfInitOnce();
    forgetChoicesIfFacesCame();
    if (!sizesValid(style, p)) return false;
    size_t bad = 0;
    std::u32string text = engine::utf8::decode(utf8, &bad);
    if (bad > 0)
      log("===>> Fonts: skipped %zu malformed UTF-8 bytes in \"%s\"", bad, printable(utf8).c_str());
    FontFace primary = resolve(style.fontName);
    TTF_Font* primaryFill = primary.empty() ? nullptr : open(primary, p.px, 0);
    if (!primaryFill) return false;
    p.fontName = style.fontName;
    p.lang = languageHint(text);
    // When the primary face lacks some of the label's Latin letters, one face
    // that has them all draws the label, so that no word mixes two designs.
    FontFace lead = leadFace(text, primary, primaryFill, p);
    TTF_Font* leadFill = lead.empty() ? nullptr : open(lead, p.px, 0);
    if (leadFill) {
      primary = lead;
      primaryFill = leadFill;
    }
    p.faces.push_back(primary);
    p.fills.push_back(primaryFill);
    std::u32string line;
    for (char32_t c : text) {
      if (c == '\n') {
        p.lines.push_back(splitLine(line, p));
        line.clear();
      } else if (c == '\t') {
        line.push_back(' ');
      } else if (c >= 0x20 && !(c >= 0x7F && c < 0xA0) && c != 0xFEFF) {
        line.push_back(c);
      }
    }
    p.lines.push_back(splitLine(line, p));
    return true;
  }

  bool sizesValid(const TextStyle& style, Prepared& p) {
    const float scale = style.pixelScale > 0 && std::isfinite(style.pixelScale) ? style.pixelScale : 1.f;
    const float px = style.fontSize * scale;
    if (!std::isfinite(px) || px < 0.5f || px > kMaxPixelSize) {
      log("===>> Fonts: font size %g at scale %g is out of range", style.fontSize, style.pixelScale);
      return false;
    }
    p.px = std::max(1, static_cast<int>(std::lround(px)));
    const float outline = style.outlineSize * scale;
    p.outline = style.outlineSize > 0 && std::isfinite(outline)
                    ? std::clamp(static_cast<int>(std::lround(outline)), 1, p.px)
                    : 0;
    return true;
  }

  bool provides(const Prepared& p, size_t face, char32_t c) const {
    return face != kNoFace && TTF_GlyphIsProvided32(p.fills[face], c) != 0;
  }

  // Assigns a face to every character, then cuts the line where the face changes.
  std::vector<Piece> splitLine(const std::u32string& line, Prepared& p) {
    std::vector<size_t> ids(line.size(), kNoFace);
    for (size_t i = 0; i < line.size(); ++i) {
      const char32_t c = line[i];
      if (i > 0 && attachesToPrevious(c) && provides(p, ids[i - 1], c)) ids[i] = ids[i - 1];
      else if (provides(p, 0, c)) ids[i] = 0;
      else ids[i] = fallbackFace(c, p);
    }
    keepWordsInOneFace(line, ids, p);
    // Spaces go with the text before them, so that runs are not cut at every word.
    for (size_t i = 1; i < line.size(); ++i)
      if (isSpace(line[i]) && provides(p, ids[i - 1], line[i])) ids[i] = ids[i - 1];

    std::vector<Piece> pieces;
    for (size_t i = 0; i < line.size(); ++i) {
      if (ids[i] == kNoFace) {
        reportMissing(line[i]);
        continue;
      }
      if (pieces.empty() || pieces.back().face != ids[i]) pieces.push_back({ids[i], {}});
      pieces.back().text.push_back(line[i]);
    }
    return pieces;
  }

  // Whether the word's letters are of one script, and so are the characters the
  // primary face lacks (not, say, a CJK full stop after "ID").
  static bool oneScript(const std::u32string& line, const std::vector<size_t>& ids, size_t start, size_t end) {
    std::string script;
    for (size_t i = start; i < end; ++i) {
      const std::string tag = scriptTag(line.substr(i, 1));
      if (tag == "Zyyy") {
        if (ids[i] != 0) return false;
        continue;
      }
      if (script.empty()) script = tag;
      // Kana and Han are written together in one word.
      else if (tag != script && !(isEastAsian(tag) && isEastAsian(script))) return false;
    }
    return true;
  }

  static bool isEastAsian(const std::string& tag) { return tag == "Hira" || tag == "Kana" || tag == "Hani" || tag == "Hang"; }

  // A word that needs a fallback face for some letters is drawn wholly by that
  // face when it can, so that one word does not mix two designs.
  void keepWordsInOneFace(const std::u32string& line, std::vector<size_t>& ids, const Prepared& p) const {
    size_t start = 0;
    while (start < line.size()) {
      if (isSpace(line[start])) {
        ++start;
        continue;
      }
      size_t end = start;
      while (end < line.size() && !isSpace(line[end])) ++end;
      size_t fallback = kNoFace;
      for (size_t i = start; i < end && fallback == kNoFace; ++i)
        if (ids[i] != 0 && ids[i] != kNoFace) fallback = ids[i];
      // A word of two scripts ("ID" and a Korean ending) keeps each script's face.
      if (fallback != kNoFace && oneScript(line, ids, start, end)) {
        bool all = true;
        for (size_t i = start; i < end && all; ++i) all = ids[i] == kNoFace || provides(p, fallback, line[i]);
        if (all)
          for (size_t i = start; i < end; ++i)
            if (ids[i] != kNoFace) ids[i] = fallback;
      }
      start = end;
    }
  }

  // The face that the catalog ranks first for the font name (and the text's
  // language) among those that have the character.
  size_t fallbackFace(char32_t c, Prepared& p) {
    const std::string key = p.fontName + '\n' + p.lang;
    auto cached = fallbackCache_.find({key, c});
    FontFace face;
    if (cached != fallbackCache_.end()) {
      face = cached->second;
    } else {
      face = searchFallback(c, p);
      fallbackCache_[{key, c}] = face;
    }
    if (face.empty()) return kNoFace;
    for (size_t i = 0; i < p.faces.size(); ++i)
      if (p.faces[i] == face) return i;
    TTF_Font* fill = open(face, p.px, 0);
    if (!fill) return kNoFace;
    p.faces.push_back(face);
    p.fills.push_back(fill);
    return p.faces.size() - 1;
  }

  // The first face in the catalog's order that has every character of the text,
  // else every Latin letter of it; none when the primary has all those letters.
  FontFace leadFace(const std::u32string& text, const FontFace& primary, TTF_Font* primaryFill, const Prepared& p) {
    std::u32string needed, latin;
    for (char32_t c : text) {
      if (c < 0x20 || c == 0x7F || needed.find(c) != std::u32string::npos) continue;
      needed.push_back(c);
      if (isLatinLetter(c)) latin.push_back(c);
    }
    bool primaryHasLatin = true;
    for (char32_t c : latin) primaryHasLatin = primaryHasLatin && TTF_GlyphIsProvided32(primaryFill, c) != 0;
    if (primaryHasLatin) return {};
    const std::string key = p.fontName + '\n' + p.lang + '\n' + std::to_string(p.px);
    std::sort(needed.begin(), needed.end());
    auto cached = leadCache_.find({key, needed});
    if (cached != leadCache_.end()) return cached->second;
    FontFace found;
    if (const RankedFaces* set = catalog_->ranked(p.fontName, p.lang, false)) {
      for (const std::u32string* want : {&needed, &latin}) {
        for (int i = 0; i < set->size() && found.empty(); ++i) {
          bool all = true;
          for (char32_t c : *want) all = all && set->mayHave(i, c);
          if (!all) continue;
          FontFace face = set->face(i);
          if (face.empty() || face == primary) continue;
          TTF_Font* fill = open(face, p.px, 0);
          for (char32_t c : *want) all = all && fill && TTF_GlyphIsProvided32(fill, c);
          if (all) found = face;
        }
        if (!found.empty()) break;
      }
    }
    leadCache_[{key, needed}] = found;
    return found;
  }

  FontFace searchFallback(char32_t c, const Prepared& p) {
    const RankedFaces* set = catalog_->ranked(p.fontName, p.lang, true);
    if (!set) return {};
    for (int i = 0; i < set->size(); ++i) {
      if (!set->mayHave(i, c)) continue;
      FontFace face = set->face(i);
      if (face.empty() || face == p.faces[0]) continue;
      // The catalog's character map and the face's own can disagree; the face decides.
      TTF_Font* fill = open(face, p.px, 0);
      if (fill && TTF_GlyphIsProvided32(fill, c)) return face;
    }
    catalog_->missing(c, p.lang);
    return {};
  }

  // Faces that came since the last text (fetched for a language) may draw what none drew.
  void forgetChoicesIfFacesCame() {
    const uint64_t now = catalog_->generation();
    if (now == seenGeneration_) return;
    seenGeneration_ = now;
    primaries_.clear();
    fallbackCache_.clear();
    leadCache_.clear();
    reportedMissing_.clear();
  }

  FontFace match(const std::string& name) {
    callTtfInitOnce();
    return catalog_->match(name);
  }

  // One opened font for each face and outline, set to the size asked for: a face is parsed once, not again
  // for each size (a collection of CJK faces takes milliseconds to open), at the cost of its rendered
  // glyphs when the size changes. Every font of one text is asked for at the text's size.
  TTF_Font* open(const FontFace& face, int px, int outline) {
    FaceKey key{face.file, face.index, outline};
    auto known = faces_.find(key);
    if (known != faces_.end()) {
      OpenFace& opened = known->second;
      if (!opened.font || opened.px == px) return opened.font;
      if (TTF_SetFontSize(opened.font, px) == 0) {
        opened.px = px;
        return opened.font;
      }
      log("===>> Fonts: cannot set %s to %d px: %s; it is opened again", face.file.c_str(), px, TTF_GetError());
      TTF_CloseFont(opened.font);
      faces_.erase(known);
    }
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
    if (!font) {
      if (failedFiles_.insert(face.file).second)
        log("===>> Fonts: cannot open %s: %s", face.file.c_str(), TTF_GetError());
    } else {
      TTF_SetFontOutline(font, outline);
      TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
      // Without HarfBuzz in SDL_ttf, Thai marks are drawn where the font puts them by default.
      if (TTF_SetFontScriptName(font, "Latn") != 0 && !reportedNoShaping_) {
        reportedNoShaping_ = true;
        log("===>> Fonts: SDL_ttf was built without HarfBuzz; complex scripts are not shaped");
      }
    }
    faces_[key] = OpenFace{font, px};
    return font;
  }

  void closeFaces() {
    for (auto& entry : faces_)
      if (entry.second.font) TTF_CloseFont(entry.second.font);
    faces_.clear();
  }

  void reportMissing(char32_t c) {
    if (reportedMissing_.insert(c).second)
      log("===>> Fonts: no installed font has U+%04X; it is not drawn", static_cast<unsigned>(c));
  }

  // Renders each piece of a line whole, so that the shaper sees every cluster.
  LineImage renderLine(const std::vector<Piece>& pieces, Prepared& p) {
    LineImage line;
    TTF_Font* primary = p.fills[0];
    line.above = TTF_FontAscent(primary);
    line.below = -TTF_FontDescent(primary);
    int pen = 0, minInk = 0, maxInk = 0;
    for (const Piece& piece : pieces) {
      RunImage run = renderRun(piece, p);
      if (!run.fill) continue;
      run.penX = pen;
      if (!run.ink.empty()) {
        minInk = std::min(minInk, pen + run.ink.left - run.originX);
        maxInk = std::max(maxInk, pen + run.ink.right + 1 - run.originX);
        line.above = std::max(line.above, run.baseline - run.ink.top);
        line.below = std::max(line.below, run.ink.bottom + 1 - run.baseline);
      }
      pen += run.advance;
      line.runs.push_back(std::move(run));
    }
    line.leftShift = -minInk;
    line.width = std::max(pen, maxInk) - minInk;
    return line;
  }

  RunImage renderRun(const Piece& piece, Prepared& p) {
    RunImage run;
    TTF_Font* fill = p.fills[piece.face];
    std::string utf8;
    for (char32_t c : piece.text) engine::utf8::append(utf8, c);
    const char* script = scriptTag(piece.text);
    TTF_SetFontScriptName(fill, script);
    const SDL_Color white{255, 255, 255, 255};
    run.fill = toArgb(TTF_RenderUTF8_Blended(fill, utf8.c_str(), white));
    if (!run.fill) {
      log("===>> Fonts: cannot render \"%s\": %s", printable(utf8).c_str(), TTF_GetError());
      return run;
    }
    placeFill(run, fill, piece.text);
    run.ink = findInk(run.fill.get());
    if (p.outline > 0 && !run.ink.empty()) {
      if (TTF_Font* stroke = open(p.faces[piece.face], p.px, p.outline)) {
        TTF_SetFontScriptName(stroke, script);
        run.stroke = toArgb(TTF_RenderUTF8_Blended(stroke, utf8.c_str(), white));
        // The stroke is the glyph grown by the outline width on every side.
        InkBox strokeInk = run.stroke ? findInk(run.stroke.get()) : InkBox();
        if (strokeInk.empty()) {
          run.stroke.reset();
        } else {
          run.strokeDX = run.ink.left - p.outline - strokeInk.left;
          run.strokeDY = run.ink.top - p.outline - strokeInk.top;
        }
      }
    }
    return run;
  }

  // SDL_ttf puts the pen at the left edge and the baseline at the ascent,
  // moved right or down when a glyph reaches past them.
  static void placeFill(RunImage& run, TTF_Font* font, const std::u32string& text) {
    const int ascent = TTF_FontAscent(font);
    int top = ascent, left = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      int minx = 0, maxy = 0;
      if (TTF_GlyphMetrics32(font, text[i], &minx, nullptr, nullptr, &maxy, nullptr) != 0) continue;
      top = std::max(top, maxy);
      if (i == 0) left = minx;
    }
    const int spare = std::max(0, run.fill->h - TTF_FontHeight(font));
    run.baseline = ascent + std::clamp(top - ascent, 0, spare);
    run.originX = std::clamp(-left, 0, run.fill->w);
    run.advance = run.fill->w - run.originX;
  }

  Image compose(const std::vector<LineImage>& lines, const Prepared& p, const TextStyle& style) {
    const int o = p.outline;
    const int lineSkip = TTF_FontLineSkip(p.fills[0]);
    int widest = 0;
    for (const LineImage& line : lines) widest = std::max(widest, line.width);
    const int contentHeight = lines.front().above + lineSkip * static_cast<int>(lines.size() - 1) + lines.back().below;
    const int width = widest > 0 ? widest + 2 * o : 0;
    const int height = contentHeight + 2 * o;
    if (width <= 0 || height <= 0) return Image();
    if (width > kMaxImageSide || height > kMaxImageSide) {
      log("===>> Fonts: text of %d x %d pixels is too large to draw", width, height);
      return Image();
    }
    // Clear pixels hold the colour of the ink at the text's edge: linear filtering mixes them into the edge.
    const Color4B edge = o > 0 ? style.outlineColor : style.color;
    Image image(width, height, Color4B(edge.r, edge.g, edge.b, 0));
    // Every outline first, so that no outline covers a neighbouring line's fill.
    for (int pass = 0; pass < 2; ++pass) {
      const bool strokes = pass == 0;
      if (strokes && o == 0) continue;
      for (size_t i = 0; i < lines.size(); ++i) {
        const LineImage& line = lines[i];
        const int baseline = o + lines.front().above + lineSkip * static_cast<int>(i);
        const int x0 = o + alignOffset(style.alignment, widest, line.width) + line.leftShift;
        for (const RunImage& run : line.runs) {
          const int fx = x0 + run.penX - run.originX, fy = baseline - run.baseline;
          if (strokes && run.stroke)
            blendOver(image, run.stroke.get(), fx + run.strokeDX, fy + run.strokeDY, style.outlineColor);
          else if (!strokes)
            blendOver(image, run.fill.get(), fx, fy, style.color);
        }
      }
    }
    return image;
  }

  static int alignOffset(TextHAlignment alignment, int widest, int width) {
    switch (alignment) {
      case TextHAlignment::CENTER: return (widest - width) / 2;
      case TextHAlignment::RIGHT: return widest - width;
      case TextHAlignment::LEFT: break;
    }
    return 0;
  }

  std::map<std::string, FontFace> primaries_;
  std::unique_ptr<FontCatalog> catalog_;
  std::map<std::pair<std::string, char32_t>, FontFace> fallbackCache_;
  std::map<std::pair<std::string, std::u32string>, FontFace> leadCache_;
  std::map<FaceKey, OpenFace> faces_;
  std::set<std::string> failedFiles_;
  std::set<char32_t> reportedMissing_;
  bool reportedNoShaping_ = false;
  uint64_t seenGeneration_ = 0;
};

TtfFontService::TtfFontService() : impl_(std::make_unique<Impl>()) { callTtfInitOnce(); }

TtfFontService::~TtfFontService() = default;

Image TtfFontService::renderText(const std::string& utf8, const TextStyle& style) {
  StartUpSpanTimer timed(StartUpSpan::Text);
  return impl_->render(utf8, style);
}

uint64_t TtfFontService::generation() const { return impl_->generation(); }

void TtfFontService::prepare() { impl_->prepare(); }

FontFace TtfFontService::resolveFont(const std::string& name) { return impl_->resolve(name); }

std::vector<std::pair<char32_t, FontFace>> TtfFontService::facesForText(const std::string& utf8,
                                                                       const TextStyle& style) {
  return impl_->facesFor(utf8, style);
}

std::unique_ptr<FontService> createTtfFontService() { return std::make_unique<TtfFontService>(); }

}  // namespace engine
