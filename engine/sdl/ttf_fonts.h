// The fontconfig + SDL2_ttf text renderer behind createTtfFontService(), with
// the look-ups it makes visible so that tests and diagnostics can see which
// font file draws which character. No SDL or fontconfig types here.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/fonts.h"

namespace engine {

// A face inside a font file (collections hold several; index picks one).
struct FontFace {
  std::string file;
  int index = 0;
  std::string family;
  bool empty() const { return file.empty(); }
  bool operator==(const FontFace& o) const { return file == o.file && index == o.index; }
  bool operator!=(const FontFace& o) const { return !(*this == o); }
};

class TtfFontService : public FontService {
 public:
  TtfFontService();
  ~TtfFontService() override;
  TtfFontService(const TtfFontService&) = delete;
  TtfFontService& operator=(const TtfFontService&) = delete;

  Image renderText(const std::string& utf8, const TextStyle& style) override;
  uint64_t generation() const override;
  void prepare() override;

  // The face fontconfig picks for a font name ("Arial", "Arial:bold") or a
  // font file path; empty when there is none.
  FontFace resolveFont(const std::string& name);
  // Every drawable character of the text (line breaks, control characters and
  // malformed bytes left out) with the face that draws it; an empty face where
  // no installed font has the character (it is not drawn).
  std::vector<std::pair<char32_t, FontFace>> facesForText(const std::string& utf8, const TextStyle& style);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
