#include "host/toast_view.h"

#include <algorithm>
#include <vector>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"

namespace {
constexpr float kFontSize = 28;         // design units
constexpr float kPadding = 18;          // around the text
constexpr float kBottomMargin = 180;    // from the bottom of the screen to the message's centre
constexpr float kFadeSeconds = 0.3f;
constexpr int kToastZOrder = 1 << 30;   // above every popup
constexpr float kSideMargin = 24;       // between the message's box and the screen's edges

// The UTF-8 characters of a word, each as its bytes.
std::vector<std::string> Characters(const std::string& word) {
  std::vector<std::string> out;
  for (size_t i = 0; i < word.size();) {
    size_t n = 1;
    while (i + n < word.size() && (static_cast<unsigned char>(word[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(word.substr(i, n));
    i += n;
  }
  return out;
}

// Breaks each line of the text at spaces so that no line is wider than
// `width`; a word wider than that on its own (a language written without
// spaces) is broken between its characters.
std::string Wrap_To_Width(const std::string& text, float width) {
  auto measure = engine::Label::createWithSystemFont("", "Arial", kFontSize);
  auto fits = [&](const std::string& line) {
    measure->setString(line);
    return measure->getContentSize().width <= width;
  };
  std::string out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string paragraph = text.substr(start, end - start);
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
      size_t space = paragraph.find(' ', at);
      if (space == std::string::npos) space = paragraph.size();
      const std::string word = paragraph.substr(at, space - at);
      const std::string joined = line.empty() ? word : line + " " + word;
      if (line.empty() || fits(joined)) {
        line = joined;
      } else {
        out += line + "\n";
        line = word;
      }
      if (!fits(line)) {
        // Too wide alone: as many characters a line as fit.
        std::string part;
        for (const std::string& ch : Characters(line)) {
          if (!part.empty() && !fits(part + ch)) {
            out += part + "\n";
            part.clear();
          }
          part += ch;
        }
        line = part;
      }
      at = space + 1;
    }
    out += line;
    if (end == text.size()) break;
    out += "\n";
    start = end + 1;
  }
  return out;
}
}  // namespace

void Show_Toast_On_Screen(const std::string& text) {
  engine::log("===>> Toast : %s", text.c_str());
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) return;
  if (engine::Node* old = scene->getChildByName(kToastNodeName)) old->removeFromParent();

  const float most = director->getWinSize().width - 2 * (kPadding + kSideMargin);
  auto label = engine::Label::createWithSystemFont(Wrap_To_Width(text, most), "Arial", kFontSize, engine::Size(),
                                                   engine::TextHAlignment::CENTER);
  engine::Size size = label->getContentSize();
  float width = size.width + 2 * kPadding, height = std::max(size.height, kFontSize) + 2 * kPadding;

  auto toast = engine::LayerColor::create(engine::Color4B{0, 0, 0, 190}, width, height);
  toast->setName(kToastNodeName);
  toast->setCascadeOpacityEnabled(true);
  engine::Size screen = director->getWinSize();
  toast->setPosition((screen.width - width) / 2, kBottomMargin - height / 2);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(width / 2, height / 2);
  toast->addChild(std::move(label));
  engine::Node* shown = scene->addChild(std::move(toast), kToastZOrder);
  shown->runAction(engine::Sequence::create(engine::DelayTime::create(kToastSeconds),
                                            engine::FadeOut::create(kFadeSeconds), engine::RemoveSelf::create()));
}
