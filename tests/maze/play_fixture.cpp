/*
 * Builds stage data from text drawings and plays it frame by frame on the headless engine.
 * Draw_Maze sets the walls, Place adds objects, and Load or Load_As_Files hands the result to the
 * harness's stage, straight as a model or through files. Swipe then feeds a touch to the stage,
 * and Run_Until steps frames until a condition holds; Skip_Opening, Settle and Go rest on it. The
 * harness resets the global G, so settings made there must follow its construction.
 */
#include "tests/maze/play_fixture.h"

#include "engine/actions.h"

namespace play_test {

namespace {
bool Is_Wall(char ch) { return ch == '#' || ch == '-' || ch == '|' || ch == '+'; }

// Everything outside the drawing reads as wall, so a row that is too short closes its cells
// instead of opening them.
char At(const std::vector<std::string>& art, int line, int column) {
  if (line < 0 || line >= static_cast<int>(art.size())) return '#';
  const std::string& row = art[static_cast<size_t>(line)];
  return column >= 0 && column < static_cast<int>(row.size()) ? row[static_cast<size_t>(column)] : '#';
}
}  // namespace

Stage_File Draw_Maze(const std::vector<std::string>& art, int objects, int cell_units) {
  Map_Info h;
  // Five lines give (5 - 1) / 2 = 2 rows. The drawing must have at least one line, as the first
  // one sets the column count.
  h.Rows = static_cast<int>(art.size() - 1) / 2;
  h.Cols = static_cast<int>(art[0].size() - 1) / 2;
  h.Width = h.Cols * cell_units;
  h.Height = h.Rows * cell_units;
  h.Time = 60;
  Stage_File f = Make_Stage_File(h, objects);
  for (int r = 0; r < h.Rows; ++r) {
    for (int c = 0; c < h.Cols; ++c) {
      // The order up, down, left, right must match the direction numbers that Wall_Line_Number
      // takes.
      const char walls[4] = {At(art, 2 * r, 2 * c + 1), At(art, 2 * r + 2, 2 * c + 1), At(art, 2 * r + 1, 2 * c),
                             At(art, 2 * r + 1, 2 * c + 2)};
      for (int d = 0; d < 4; ++d) {
        int line = Wall_Line_Number(h, r, c, d);
        // Two neighbours map their shared wall to one line and read the same character, so setting
        // it twice does no harm.
        if (Is_Wall(walls[d])) f.Lines[static_cast<size_t>(line)].Line = 1;
      }
    }
  }
  Apply_Walls(h, f.Lines, f.Blocks);
  return f;
}

void Place(Stage_File& file, int index, int type, int cell, engine::Vec2 camera, int warp_block) {
  if (index >= static_cast<int>(file.Objects.size())) {
    size_t old = file.Objects.size();
    file.Objects.resize(static_cast<size_t>(index + 1));
    // Slots between the old end and the index stay unplaced: growing from 4 slots to index 6
    // leaves 4 and 5 at -1.
    for (size_t i = old; i < file.Objects.size(); ++i) file.Objects[i].Block = -1;
  }
  Maze_Object& o = file.Objects[static_cast<size_t>(index)];
  o.Type = static_cast<uint8_t>(type);
  o.Block = cell;
  o.Camera_Pos = camera;
  o.Warp_Block = warp_block;
}

Test_Screen::Test_Screen() {
  schedule([this](float dt) { stage.Process(dt); }, "updateTime_Process");
}

void Test_Screen::Stage_Result(Stage& s, int seconds) {
  (void)s;
  ++results;
  result_seconds = seconds;
  result_stage_select = G.Info.Get_Stage_Select();
}

Play_Harness::Play_Harness() {
  engine::setLogQuiet(true);
  G.Reset();
  g_Tic_Time_Old = 0;
  Calculation_Resolution(&engine.director());
  auto scene = engine::Scene::create();
  screen = scene->addChild(std::make_unique<Test_Screen>());
  engine.director().runWithScene(std::move(scene));
  engine.step(1);
  screen->stage.Init_Stage(screen, screen);
}

Play_Harness::~Play_Harness() { engine::setLogQuiet(false); }

void Play_Harness::Load(const Stage_File& file) {
  *G.Info.Get_MAP_INFO() = file.Header;
  stage().Set_Model(file.Blocks, file.Objects);
  stage().Build_Maze(file.Colors);
}

void Play_Harness::Load_As_Files(const Stage_File& file, int number) {
  Write_Stage_Files(resources.file(Maze_File_Name(number)), resources.file(Maze_Color_File_Name(number)), file);
  engine.director().getFileUtils().setResourceRoot(resources.path());
  G.Info.Set_Stage_Select(number);
  stage().Create_Maze();
}

void Play_Harness::Step(float dt, int frames) {
  for (int i = 0; i < frames; ++i) {
    // Rounded to whole microseconds: 1/60 s advances the clock by 16667.
    engine.clock().advanceMicros(static_cast<int64_t>(dt * 1e6f + 0.5f));
    engine.director().mainLoop(dt, false);
  }
}

bool Play_Harness::Run_Until(const std::function<bool()>& done, float seconds, float dt) {
  int frames = static_cast<int>(seconds / dt + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    Step(dt);
  }
  return done();
}

bool Play_Harness::Skip_Opening(float dt) {
  return Run_Until([&] { return stage().Get_State() == STAGE_PLAY && hero().Get_State() == CHARACTER_WAIT; }, 60, dt);
}

bool Play_Harness::Settle(float dt, float seconds) {
  return Run_Until(
      [&] {
        int s = stage().Get_State();
        // The result state ends the wait too, so true does not prove that the hero waits in play.
        return (s == STAGE_PLAY && hero().Get_State() == CHARACTER_WAIT) || s == STAGE_RESULT;
      },
      seconds, dt);
}

void Play_Harness::Swipe(int d, float length) {
  const engine::Vec2 step[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  const engine::Vec2 from(G.Screen_Center_X, G.Screen_Center_Y);
  const engine::Vec2 to = from + step[d & 3] * length;
  stage().Touch_Down(from);
  stage().Touch_Move(to);
  stage().Touch_Up(to);
}

bool Play_Harness::Go(int d, float dt) {
  // Settle tests before its first frame, so a swipe that leaves the hero waiting returns true with
  // no frame run.
  Swipe(d);
  return Settle(dt);
}

int Play_Harness::Hero_Cell() const {
  engine::Vec2 p = Hero_Position();
  return G.Info.Get_Block_Index(p.x, p.y);
}

engine::Vec2 Play_Harness::Hero_Position() const {
  const engine::Sprite* s = screen->stage.Get_Character().Get_SPR();
  return s ? s->getPosition() : engine::Vec2();
}

}  // namespace play_test
