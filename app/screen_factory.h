// The two factories every screen class has: create() builds the layer (null
// when its init fails) and createScene() puts it, as the only child, in a new scene.
#pragma once

#include <memory>

#include "engine/node.h"

template <class Screen>
std::unique_ptr<Screen> Create_Screen() {
  auto layer = std::make_unique<Screen>();
  if (!layer->init()) return nullptr;
  return layer;
}

template <class Screen>
std::unique_ptr<engine::Scene> Create_Screen_Scene() {
  auto scene = engine::Scene::create();
  if (auto layer = Screen::create()) scene->addChild(std::move(layer));
  return scene;
}
