// A program linked against the engine's core alone, as a platform with none of
// the desktop's services would be: the director runs on its null services, and
// each of them fails safely. Exits 0 when every check holds.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/actions.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/image.h"
#include "engine/log.h"

namespace {

// Counts failed checks. check only adds to it and carries on, so one run reports each failure it
// reaches, and main turns any count above zero into exit code 1.
int g_failures = 0;

void check(bool ok, const char* what) {
  std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
  if (!ok) ++g_failures;
}

}  // namespace

int main() {
  engine::setLogQuiet(true);
  engine::DirectorServices services;
  auto clock = std::make_unique<engine::SimulatedClock>();
  // The raw pointer is taken before the clock is moved into the services, because the frame loop
  // still has to advance the clock once the director holds it.
  engine::SimulatedClock* time = clock.get();
  services.clock = std::move(clock);
  engine::Director director(std::move(services));

  auto scene = engine::Scene::create();
  auto node = engine::Node::create();
  // Kept for the same reason: the node is moved into the scene below, and its position is read
  // after the last frame.
  engine::Node* moving = node.get();
  node->runAction(engine::MoveBy::create(0.5f, {100, 0}));
  int ticks = 0;
  node->schedule([&ticks](float) { ++ticks; }, "tick");
  scene->addChild(std::move(node));
  director.runWithScene(std::move(scene));

  engine::HttpResponse answer;
  bool answered = false;
  engine::HttpRequest request;
  request.url = "http://127.0.0.1:9/config";
  // The callback writes to these locals by reference and runs during a later frame, so they must
  // stay alive until the loop below is done.
  request.onComplete = [&](const engine::HttpResponse& r) {
    answer = r;
    answered = true;
  };
  director.getHttpClient().send(std::move(request));
  check(!answered, "the null HTTP service answers on a later frame, not inside send");

  // Sixty steps of 16667 microseconds make about one second, twice the 0.5 second move, so the
  // action has time to finish. The clock and the frame's delta are set separately and have to
  // agree: 1/60 s is about 16667 microseconds.
  for (int frame = 0; frame < 60; ++frame) {
    time->advanceMicros(16667);
    director.mainLoop(1.0f / 60, false);
  }
  check(director.getRunningScene() != nullptr, "a scene runs");
  check(moving->getPositionX() > 99.0f && moving->getPositionX() < 101.0f, "an action moves its node to the end");
  // The bound is 59, not 60, which leaves room for one frame without a call.
  check(ticks >= 59, "a scheduled callback runs every frame");
  check(answered && !answer.succeeded() && answer.statusCode == 0, "an HTTP request fails with no status");

  const uint8_t png_header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0};
  engine::Image picture;
  check(!picture.initWithImageData(png_header, sizeof png_header) && picture.empty(),
        "with no picture decoder a picture is refused and stays empty");
  engine::TextStyle style;
  check(director.getFonts().renderText("Maze", style).empty(), "with no font service text draws nothing");
  director.getMessageBox().show("a message", "a title");
  check(director.getMessageBox().shown().size() == 1, "a message box is recorded without a dialog");

  std::printf("%s\n", g_failures ? "the core misbehaves on its null services" : "the core runs on its null services");
  return g_failures ? 1 : 0;
}
