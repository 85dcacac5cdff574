// The stage screens on the headless engine: built sprite sheet and texts, the
// stage screens installed, a tower stand-in, a recording host, stage files
// drawn as text in a temporary resource folder, and a simulated clock stepped
// frame by frame. Header only, so that the maze, online and app tests share it.
//
// Mazes are drawn as tests/support/stage_art.h draws them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/launch.h"
#include "app/scene_restart.h"
#include "app/stage_pause_hook.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/transition.h"
#include "host/frame_thread.h"
#include "host/host_bridge.h"
#include "host/host_callbacks.h"
#include "host/recording_host.h"
#include "maze/install_stage.h"
#include "maze/scene_stage.h"
#include "maze/stage_file.h"
#include "maze/model/stage_file_writer.h"
#include "online/model/online_setting.h"
#include "online/scene_admob.h"
#include "tests/support/headless.h"
#include "tests/support/screen_base.h"
#include "tests/support/stage_art.h"

namespace screen_test {

constexpr int kCell = 60;  // design units per fixture cell

// The stage of a drawing, with the first objects placed as {type, cell}.
struct Placed {
  int Type;
  int Cell;
  engine::Vec2 Camera = {};
  int Warp = 0;
};

inline Stage_File Art_Stage(const std::vector<std::string>& art, const std::vector<Placed>& objects, int target = 60,
                            int rotation = 0) {
  Stage_File f = Art_Stage_File(art, kCell, target, static_cast<int>(objects.size()));
  f.Header.Rotation = rotation;
  for (size_t i = 0; i < objects.size(); ++i)
    Place_Object(f, static_cast<int>(i), objects[i].Type, objects[i].Cell, objects[i].Camera, objects[i].Warp);
  return f;
}

// Four cells in a row: the entrance at cell 0, the escape at cell 3. A swipe
// to the right clears it in three cells' walk.
inline const std::vector<std::string> kCorridor = {
    "#########",
    "#.......#",
    "#########",
};
inline Stage_File Corridor(int target = 60) {
  return Art_Stage(kCorridor, {{OBJECT_ENTRANCE, 0}, {OBJECT_ESCAPE, 3}}, target);
}

// A crossing at cell 4 with four arms ending at cells 1, 7, 3 and 5; the
// escape sits apart in the walled corner cell 0.
inline const std::vector<std::string> kPlus = {
    "#######",
    "#.#.#.#",
    "###.###",
    "#.....#",
    "###.###",
    "#.#.#.#",
    "#######",
};
inline Stage_File Plus(int rotation = 0) {
  return Art_Stage(kPlus, {{OBJECT_ENTRANCE, 4}, {OBJECT_ESCAPE, 0}}, 60, rotation);
}

class Screen_Harness {
 public:
  explicit Screen_Harness(int width = 0, int height = 0) : base(width, height) {
    engine::setLogQuiet(true);
    Host_Bind_Frame_Thread();
    Online_Setting_Info setting;
    for (int k = 0; k < kAchievementCount; ++k) setting.Achievement_Id[static_cast<size_t>(k)] = "ACH" + std::to_string(k + 1);
    Set_Online_Setting(setting);
    // The fixture's stages come before the game's own.
    sheet_loaded = base.Load_Sheet({stages.path(), "IMG"});
    G.Text.Set_Country(13);
    Install_Stage_Screens();
    Factories().Tower = [] {
      auto scene = engine::Scene::create();
      auto tower = engine::Layer::create();
      tower->setName("tower");
      scene->addChild(std::move(tower));
      return scene;
    };
  }
  ~Screen_Harness() {
    Set_Online_Setting(Online_Setting_Info());
    Set_Show_Stage_Pause({});
    engine::setLogQuiet(false);
  }

  engine::Director& director() { return headless.director(); }
  Scene_Stage* screen() const { return G.Current_Stage_Scene; }
  Stage& stage() { return screen()->Get_Stage(); }

  void Write(int number, const Stage_File& file) {
    ASSERT_TRUE(Write_Stage_Files(stages.file(Maze_File_Name(number)), stages.file(Maze_Color_File_Name(number)), file));
  }

  // A maze file that cannot be read: it shadows the game's own stage of that number.
  void Write_Broken(int number) {
    std::FILE* f = std::fopen(stages.file(Maze_File_Name(number)).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("broken", f);
    std::fclose(f);
  }

  // Opens stage `number` as the tower does and runs the frame that brings it on screen.
  Scene_Stage* Open(int number) {
    G.Info.Set_Stage_Select(number);
    std::unique_ptr<engine::Scene> scene = Make_Scene(Factories().Stage);
    if (director().getRunningScene())
      director().replaceScene(std::move(scene));
    else
      director().runWithScene(std::move(scene));
    Step();
    return screen();
  }

  void Step(int frames = 1) { headless.step(frames); }
  void Run(double seconds) { headless.run(seconds); }
  bool Run_Until(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // Until the character waits in play.
  bool Until_Play() {
    return Run_Until(
        [&] {
          return screen() && stage().Get_State() == STAGE_PLAY &&
                 stage().Get_Character().Get_State() == CHARACTER_WAIT;
        },
        30);
  }
  // Until the result popup shows its buttons.
  bool Until_Result_Buttons() {
    return Run_Until(
        [&] {
          Popup_Result* r = screen() ? screen()->Get_Popup_Result() : nullptr;
          return r && r->Get_Menu() && r->Get_Menu()->isVisible();
        },
        30);
  }
  // Until no transition runs.
  bool Settle() {
    return Run_Until([&] { return !dynamic_cast<engine::TransitionScene*>(director().getRunningScene()); }, 5);
  }

  // A finger's swipe over the maze towards maze direction d.
  void Swipe(int d) {
    const bool turned = G.Info.Get_MAP_INFO()->Rotation != 0;
    const engine::Vec2 from(G.Screen_Center_X, G.Screen_Center_Y);
    const engine::Vec2 to = from + Swipe_Vector(d, turned) * 40;
    auto& events = director().getEventDispatcher();
    events.touchBegan(0, from);
    events.touchMoved(0, to);
    events.touchEnded(0, to);
  }
  // Clears a corridor stage from play: one swipe right and the walk to the escape.
  bool Clear_Corridor() {
    Swipe(DIR_RIGHT);
    return Until_Result_Buttons();
  }

  // A tap on the centre of a node (a button).
  void Tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    headless.tap(node->convertToWorldSpaceAR(engine::Vec2()));
  }
  void Key(engine::KeyCode key) { headless.key(key); }

  // What runs now: "stage", "restart", "ad", "tower", "transition", "none" or "other".
  std::string Running() {
    engine::Scene* s = director().getRunningScene();
    if (!s) return "none";
    if (dynamic_cast<engine::TransitionScene*>(s)) return "transition";
    for (engine::Node* c : s->getChildren()) {
      if (dynamic_cast<Scene_Stage*>(c)) return "stage";
      if (dynamic_cast<Scene_Restart*>(c)) return "restart";
      if (dynamic_cast<Scene_ADMob*>(c)) return "ad";
      if (c->getName() == "tower") return "tower";
    }
    return "other";
  }
  // The transition that runs now, or null.
  engine::TransitionScene* Transition() {
    return dynamic_cast<engine::TransitionScene*>(director().getRunningScene());
  }

  // The record as saved in "Game.txt".
  Game_Info Saved() {
    Game_Info saved;
    saved.Load();
    return saved;
  }
  bool Saved_Exists() { return std::filesystem::exists(headless.dataDir() + "/Game.txt"); }

  int Sounds(const std::string& file) { return headless.audio().count(file); }

  Screen_Base base;
  Headless_Engine& headless = base.engine;
  Temp_Dir stages;
  Recording_Host*& host = base.host;
  bool sheet_loaded = false;
};

inline std::string Label_Text(engine::Label* label) { return label ? label->getString() : std::string("<none>"); }

}  // namespace screen_test
