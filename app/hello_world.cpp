#include "app/hello_world.h"

#include "app/globals.h"
#include "app/launch.h"
#include "engine/atomic_file.h"
#include "engine/director.h"
#include "engine/log.h"

std::unique_ptr<engine::Scene> HelloWorld::createScene() {
  auto scene = engine::Scene::create();
  if (auto layer = create()) scene->addChild(std::move(layer));
  return scene;
}

std::unique_ptr<HelloWorld> HelloWorld::create() {
  auto layer = std::make_unique<HelloWorld>();
  if (!layer->init()) return nullptr;
  return layer;
}

bool HelloWorld::init() {
  engine::Director* d = engine::Director::getInstance();
  d->getFileUtils().setSearchPaths({"IMG"});
  if (!d->getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist"))
    engine::log("===>> HelloWorld: the sprite sheet IMG_00.plist could not be loaded");
  G.Init_Define();
  Launch_Steps().Load_Progress();
  Launch_Steps().Start_Download();
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  return true;
}

bool HelloWorld::CHK_Terms_Agree() {
  int32_t value = 0;
  return engine::readFileInto(g_Get_File_Path("Terms.txt"), &value, sizeof value) >= 0;
}

void HelloWorld::updateTime_Process(float) {
  if (Moved_On_ || Launch_Steps().Download_Running()) return;
  if (!Logged_) engine::log("===>> HelloWorld -> G.RB.Get_DownLoad()");
  Logged_ = true;
  std::unique_ptr<engine::Scene> next = Launch_Steps().First_Screen();
  if (!next) return;
  Moved_On_ = true;
  engine::Director::getInstance()->pushScene(std::move(next));
}
