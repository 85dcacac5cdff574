// One frame (update and offscreen render at 720 x 1280) of textured sprites, and
// of a screen of menu items with labels.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "tests/support/headless.h"

namespace {

std::shared_ptr<engine::Texture2D> Make_Texture() {
  // 32 x 32, opaque inside a disc and clear outside: the size, the kind of transparency and the
  // share of opaque pixels (about 36%) of SDL's own sprite test picture, so that the figures compare.
  constexpr float kRadius = 10.8f;
  engine::Image img(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      bool inside = (x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < kRadius * kRadius;
      img.setPixel(x, y, engine::Color4B(static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 200, inside ? 255 : 0));
    }
  return std::make_shared<engine::Texture2D>(std::move(img));
}

void BM_Sprites(benchmark::State& state) {
  Headless_Engine engine(720, 1280);
  engine::Director& d = engine.director();
  d.runWithScene(engine::Scene::create());
  engine.step();
  auto texture = Make_Texture();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto s = engine::Sprite::createWithTexture(texture);
    s->setPosition(static_cast<float>((i * 37) % 720), static_cast<float>((i * 91) % 1280));
    auto* raw = d.getRunningScene()->addChild(std::move(s));
    // Moving, not turning, as SDL's own sprite test does, so the figures compare.
    raw->runAction(engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(1.0f, {40, 30}), engine::MoveBy::create(1.0f, {-40, -30}))));
  }
  for (auto _ : state) {
    engine.clock().advanceMicros(16667);
    d.mainLoop(1.0f / 60, true);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Sprites)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MenuItemsAndLabels(benchmark::State& state) {
  Headless_Engine engine(720, 1280);
  engine::Director& d = engine.director();
  d.runWithScene(engine::Scene::create());
  engine.step();
  auto texture = Make_Texture();
  auto menu = engine::Menu::create();
  for (int i = 0; i < 200; ++i) {
    auto item = engine::MenuItemSprite::create(engine::Sprite::createWithTexture(texture),
                                               engine::Sprite::createWithTexture(texture), [](engine::Node*) {});
    item->setPosition(static_cast<float>(40 + (i % 10) * 70), static_cast<float>(40 + (i / 10) * 60));
    auto label = engine::Label::createWithSystemFont(std::to_string(i + 1), "Arial", 24);
    label->setPosition(32, 32);
    item->addChild(std::move(label));
    menu->addItem(std::move(item));
  }
  d.getRunningScene()->addChild(std::move(menu));
  for (auto _ : state) {
    engine.clock().advanceMicros(16667);
    d.mainLoop(1.0f / 60, true);
  }
}
BENCHMARK(BM_MenuItemsAndLabels)->Unit(benchmark::kMillisecond);

// Making a label and drawing it once, as a screen does when it is built: the same text as an earlier label,
// or a new text each time; with or without an outline; in the scripts the game ships.
struct Label_Script {
  const char* name;
  const char* text;
};
constexpr Label_Script kLabelScripts[] = {
    {"latin", "Stage"}, {"korean", "스테이지"}, {"thai", "ด่าน"}, {"chinese", "关卡"}};

void BM_Label_Create(benchmark::State& state) {
  const Label_Script& script = kLabelScripts[state.range(0)];
  const bool newText = state.range(1) != 0;
  const bool outline = state.range(2) != 0;
  state.SetLabel(std::string(script.name) + (newText ? " new text" : " same text") + (outline ? " outlined" : ""));
  Headless_Engine engine(720, 1280);
  engine::Director& d = engine.director();
  engine::Renderer& renderer = *d.getRenderer();
  // Rendered and uploaded, as the first draw does.
  auto make = [&](const std::string& text) {
    auto label = engine::Label::createWithSystemFont(text, "Arial", 42);
    if (outline) label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    label->updateContent();
    if (label->getTexture()) benchmark::DoNotOptimize(label->getTexture()->backend(renderer));
    return label;
  };
  // A first label of the text, kept, so that the faces are open and "same text" finds it made.
  auto kept = make(std::string(script.text) + " 1");
  long n = 1;
  for (auto _ : state) {
    ++n;
    auto label = make(std::string(script.text) + " " + std::to_string(newText ? n : 1));
    benchmark::DoNotOptimize(label.get());
  }
}
BENCHMARK(BM_Label_Create)
    ->ArgNames({"script", "new", "outline"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
