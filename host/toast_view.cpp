#include "host/toast_view.h"

#include <algorithm>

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
}  // namespace

void Show_Toast_On_Screen(const std::string& text) {
  engine::log("===>> Toast : %s", text.c_str());
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) return;
  if (engine::Node* old = scene->getChildByName(kToastNodeName)) old->removeFromParent();

  auto label = engine::Label::createWithSystemFont(text, "Arial", kFontSize, engine::Size(),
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
