#include "app/hello_world.h"

#include "app/globals.h"
#include "app/launch.h"
#include "app/scene_term.h"
#include "app/screen_factory.h"
#include "engine/abandoned_temp_files.h"
#include "engine/atomic_file.h"
#include "engine/director.h"
#include "engine/log.h"

namespace {
// The language whose players are asked to agree to the terms.
constexpr int kTermsLanguage = 0;
}  // namespace

std::unique_ptr<engine::Scene> HelloWorld::createScene() { return Create_Screen_Scene<HelloWorld>(); }

std::unique_ptr<HelloWorld> HelloWorld::create() { return Create_Screen<HelloWorld>(); }

bool HelloWorld::init() {
  engine::Director* d = engine::Director::getInstance();
  d->getFileUtils().setSearchPaths({"IMG"});
  if (!d->getSpriteFrameCache().addSpriteFramesWithFile("IMG_00.plist"))
    engine::log("===>> HelloWorld: the sprite sheet IMG_00.plist could not be loaded");
  // Before any record is read: a process killed mid-save leaves its temporary file behind.
  engine::removeAbandonedTempFiles(d->getFileUtils().getWritablePath());
  G.Init_Define();
  G.Info.Load();
  G.RB.Init_ZK_Banner();
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  return true;
}

bool HelloWorld::CHK_Terms_Agree() {
  int32_t value = 0;
  return engine::readFileInto(g_Get_File_Path("Terms.txt"), &value, sizeof value) >= 0;
}

std::unique_ptr<engine::Scene> HelloWorld::Choose_First_Screen() {
  if (G.Option.Get_Language() == kTermsLanguage && !CHK_Terms_Agree()) {
    engine::log("===>> HelloWorld -> Scene_Term");
    return Scene_Term::createScene();
  }
  if (G.Info.Get_Daily_Jewel()) {
    engine::log("===>> HelloWorld -> Scene_Daily_Bonus");
    if (std::unique_ptr<engine::Scene> bonus = Make_Scene(Factories().Daily_Bonus)) return bonus;
    engine::log("===>> HelloWorld: no daily bonus screen is installed; on to the tower");
  }
  engine::log("===>> HelloWorld -> Scene_Main");
  std::unique_ptr<engine::Scene> tower = Make_Scene(Factories().Tower);
  if (!tower) engine::log("===>> HelloWorld: no tower scene is installed; the splash stays");
  return tower;
}

void HelloWorld::updateTime_Process(float) {
  // However long the download takes, nothing moves on while it runs.
  if (Moved_On || G.RB.Get_DownLoad() != 0) return;
  Moved_On = true;
  engine::log("===>> HelloWorld -> G.RB.Get_DownLoad()");
  // A tool may ask for another first screen (a stage to open at once); else the usual choice.
  std::unique_ptr<engine::Scene> next = Launch_Steps().First_Screen();
  if (!next) next = Choose_First_Screen();
  if (next) engine::Director::getInstance()->pushScene(std::move(next));
}
