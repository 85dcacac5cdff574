// Building a stage: the controller's set-up, the sprites made from the model,
// the stage camera and the wall reveal that opens the stage.
#include <cstdlib>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/design_size.h"
#include "engine/log.h"
#include "maze/daily_play.h"
#include "maze/stage.h"
#include "maze/stage_file.h"
#include "maze/stage_retry.h"

namespace {
constexpr float kCellArrowWidth = 110;  // the width "img_dir.png" is drawn for
// Indexed by an object's Type. A null entry means no picture: Build_Objects then makes an empty
// sprite without a glow.
const char* const kExitPicture[5] = {nullptr, nullptr, "img_goal.png", "img_goal_link.png", "img_goal_portal.png"};
}  // namespace

// The wall lists and exit slots hold plain pointers to nodes that the layer keeps, so they are
// emptied here before another maze is built. With a null scene there is no layer, and Build_Maze
// then makes no sprites and Build_Camera no camera.
void Stage::Init_Stage(engine::Node* scene, Stage_Host* host) {
  Host = host;
  Play.Reset(0);
  Set_Model({}, {});
  Wall_Count = 0;
  Wall_SPR.clear();
  Wall_Strips.clear();
  Touch_Armed = false;
  Maze_Layer = scene ? scene->addChild(engine::Layer::create()) : nullptr;
  for (auto& slot : Object_SPR) slot = nullptr;
  Character.Init_Maze_Character(Maze_Layer, this);
  Set_State(STAGE_BUILT);
  if (Maze_Layer) Marker = Maze_Layer->addChild(engine::Sprite::create());
}

// A daily maze, when there is one, goes before the selected stage number. Build_Maze runs even
// after a failed read: with an empty grid it makes no sprites but still starts the opening, so the
// state machine can go on.
bool Stage::Create_Maze() {
  Stage_File file;
  const Daily_Play_Stage* daily = Get_Daily_Play();
  bool read = daily ? Load_Daily_Stage_Model(*daily, *this, file) : Load_Stage_Model(G.Info.Get_Stage_Select(), *this, file);
  if (!read && daily)
    engine::log("===>> Stage::Create_Maze : the daily maze could not be read; the stage stays empty");
  else if (!read)
    engine::log("===>> Stage::Create_Maze : stage %d could not be read; the stage stays empty",
                G.Info.Get_Stage_Select());
  // Has to be set before Build_Maze, where Begin_Opening copies it into the plan.
  Retry_Opening = Take_Stage_Retry();
  Build_Maze(file.Colors);
  return read;
}

// The cells as the character walks them: where the cell arrows stand.
Walk_Geometry Stage::Walk_Geometry_Of(const Map_Info& m) {
  return Stage_Walk_Geometry(m, G.Screen_Width, G.Screen_Height);
}

// The order matters. The sprites come first, because the reveal works on the wall strips and takes
// an exit sprite to carry its sounds. View_Rect must be set before the reveal is planned against
// it, and the opening must have begun before its start view can be asked for.
void Stage::Build_Maze(const std::vector<int>& colors) {
  const Map_Info& m = *G.Info.Get_MAP_INFO();
  Play.Set_Target_Time(m.Time);
  // Also keeps the divisions below from a zero column or row count.
  if (Maze_Layer && Grid.Get_Block_Total() > 0 && m.Cols > 0 && m.Rows > 0) {
    // The cast keeps the fraction: a width of 1000 over 16 columns gives cells 62.5 wide.
    const float bw = static_cast<float>(m.Width) / m.Cols, bh = static_cast<float>(m.Height) / m.Rows;
    const Walk_Geometry place = Stage_Walk_Geometry(m, G.Screen_Width, G.Screen_Height);
    Build_Cell_Arrows(bw, bh, place.Left, place.Top);
    Build_Objects();
    Build_Walls(place.Left, place.Top);
    Build_Fills(colors, bw);
  }
  G.Info.Calculation();
  Character.Set_Geometry(Walk_Geometry_Of(m));
  View_Rect = engine::Rect(G.Screen_Center_X - engine::kDesignWidth / 2, G.Screen_Center_Y - engine::kDesignHeight / 2,
                           engine::kDesignWidth, engine::kDesignHeight);
  // The reveal starts first, as the argument, and its length becomes part of the opening's plan.
  Begin_Opening(Start_Wall_Reveal());
  Build_Camera();
  engine::log("===>> Last_Exit_Index : %d", Get_Last_Exit_Index());
  // Must follow Build_Camera, which puts the view at (0, 0).
  Set_Camera_Pos(Play.Get_Opening().Get_Start_View());
  Character.Set_Speed(Stage_Walk_Speed(m));
}

// Cells are numbered row by row, and rows go down the screen. With 5 columns, cells of 100 by 100
// and a top left corner at (0, 1000), column 2 of row 1 is cell 7, centred at (250, 850). Cell_SPR
// must already have an entry for each cell of the grid, since it is indexed here without being
// resized.
void Stage::Build_Cell_Arrows(float bw, float bh, float x0, float y0) {
  const Map_Info& m = *G.Info.Get_MAP_INFO();
  for (int r = 0; r < m.Rows; ++r) {
    for (int c = 0; c < m.Cols; ++c) {
      const int index = c + r * m.Cols;
      if (!Get_MAZE_BLOCK(index)) continue;
      auto arrow = engine::Sprite::createWithSpriteFrameName("img_dir.png");
      arrow->setNearestSampling(true);
      // Fits the picture to the cell: a cell 55 wide gives a scale of 0.5.
      arrow->setScale(bw / kCellArrowWidth);
      arrow->setPosition(x0 + c * bw + bw * 0.5f, y0 - r * bh - bh * 0.5f);
      arrow->setVisible(false);
      Cell_SPR[static_cast<size_t>(index)].Arrow = Maze_Layer->addChild(std::move(arrow), 50);
    }
  }
}

void Stage::Build_Objects() {
  for (int i = 0; i < Get_MAZE_OBJECT_Total(); ++i) {
    Maze_Object& o = *Grid.Get_Object(i);
    Maze_Block* cell = Get_MAZE_BLOCK(o.Block);
    if (!cell) continue;
    // Object 0 is the character's starting place. It gets no sprite, so slot 0 of Object_SPR stays
    // null.
    if (i == 0) {
      Character.Set_Position(Get_Block_Center(o.Block));
      Character.Set_Block_Index(o.Block);
      continue;
    }
    if (i >= kObjectSlots) {
      engine::log("===>> Stage : object %d has no sprite slot; skipped", i);
      continue;
    }
    o.Index = i;
    const char* picture = o.Type >= OBJECT_ESCAPE && o.Type <= OBJECT_WARP ? kExitPicture[o.Type] : nullptr;
    auto sprite = picture ? engine::Sprite::createWithSpriteFrameName(picture) : engine::Sprite::create();
    // At scale 0 the exit is there but not seen until it is grown.
    sprite->setScale(0);
    sprite->setPosition(Get_Block_Center(o.Block));
    if (picture) {
      // A glow over the picture that pulses for ever.
      auto glow = engine::Sprite::createWithSpriteFrameName(picture);
      const engine::Size size = sprite->getContentSize();
      // A child's position counts from its parent's lower left corner, so half the size centres
      // the glow.
      glow->setPosition(size.width * 0.5f, size.height * 0.5f);
      // Under screen blending a nearly black tint adds almost nothing and a nearly white one
      // brightens strongly, which gives a pulse of 0.8 seconds.
      glow->setBlendFunc(engine::BlendFunc::screen());
      glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
          engine::TintTo::create(0.5f, 250, 250, 250), engine::TintTo::create(0.3f, 10, 10, 10))));
      sprite->addChild(std::move(glow));
    }
    Object_SPR[i] = Maze_Layer->addChild(std::move(sprite));
  }
}

engine::Sprite* Stage::Add_Wall_Strip(const Wall_Strip& wall) {
  auto strip = engine::Sprite::create();
  strip->setColor(engine::Color3B::white());
  strip->setNearestSampling(true);
  strip->setAnchorPoint(wall.Anchor);
  strip->setPosition(wall.Position);
  strip->setColorRect({wall.Width, wall.Height});
  // The tag uses the count before it goes up, so strip 3 gets tag 103 and sits at index 3 of
  // Wall_SPR. Start_Wall_Reveal relies on these numbers matching the order of Wall_Strips.
  engine::Sprite* raw = Maze_Layer->addChild(std::move(strip), 0, kWallTagBase + Wall_Count);
  Wall_SPR.push_back(raw);
  ++Wall_Count;
  return raw;
}

// A sprite for each of the model's wall strips, in its order.
void Stage::Build_Walls(float x0, float y0) {
  Wall_Strips = Maze_Wall_Strips(Grid, x0, y0);
  for (const Wall_Strip& wall : Wall_Strips) Add_Wall_Strip(wall);
}

// `colors` lists cell numbers, not colours; each fill starts white. The square is one wall
// thickness smaller than the cell, and lies just under the arrow (49 against 50).
void Stage::Build_Fills(const std::vector<int>& colors, float bw) {
  for (int index : colors) {
    if (!Get_MAZE_BLOCK(index)) {
      engine::log("===>> Stage : colour cell %d is not in the grid; skipped", index);
      continue;
    }
    engine::Sprite*& slot = Cell_SPR[static_cast<size_t>(index)].Fill;
    // A cell listed twice keeps its first fill.
    if (slot) continue;
    auto fill = engine::Sprite::create();
    fill->setColor(engine::Color3B::white());
    fill->setPosition(Get_Block_Center(index));
    fill->setColorRect({bw - kWallThickness, bw - kWallThickness});
    slot = Maze_Layer->addChild(std::move(fill), 49);
  }
}

// The opening's plan: the reveal's length, the exits in order, reduced
// motion, and whether the stage is played again at once.
void Stage::Begin_Opening(float reveal_seconds) {
  Opening_Plan plan;
  plan.Reveal_Seconds = reveal_seconds;
  // Objects without a sprite go in too, so an index means the same in the plan, the grid and
  // Object_SPR.
  for (int i = 0; i < Get_MAZE_OBJECT_Total(); ++i) plan.Objects.push_back(*Grid.Get_Object(i));
  plan.Reduced_Motion = G.Option.Get_Reduced_Motion();
  plan.Retry = Retry_Opening;
  Play.Begin_Opening(plan);
}

// Walls inside the opening view fade in in random batches, with a sound per
// batch; the state machine hands over to the exits when the last is in.
float Stage::Start_Wall_Reveal() {
  std::vector<int> order(static_cast<size_t>(Wall_Count));
  for (int i = 0; i < Wall_Count; ++i) order[static_cast<size_t>(i)] = i;
  // Shuffles by swapping, so each strip stays in the list exactly once. With no walls the loop
  // does not run, and the remainder by zero is never taken.
  for (int i = 0; i < Wall_Count; ++i)
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(lrand48() % Wall_Count)]);
  const Wall_Reveal reveal = Plan_Wall_Reveal(Wall_Strips, order, View_Rect);

  // The batches' sounds play from the first exit sprite, or the marker.
  engine::Node* carrier = nullptr;
  for (engine::Sprite* sprite : Object_SPR)
    if (sprite && !carrier) carrier = sprite;
  if (!carrier) carrier = Marker;

  for (int w : order) {
    engine::Sprite* strip = Get_Wall_SPR(w);
    const int k = reveal.Batch[static_cast<size_t>(w)];
    // Batch 0 takes no part in the reveal: such a strip is left at full opacity from the start.
    if (!strip || k == 0) continue;
    strip->setOpacity(0);
    strip->runAction(engine::Sequence::create(engine::DelayTime::create(k * kRevealStep), engine::FadeTo::create(0.03f, 255)));
  }
  // A sound as each full batch is in, and one as the last is.
  for (int k = 1; k < reveal.Batches && carrier; ++k)
    carrier->runAction(engine::Sequence::create(
        engine::DelayTime::create(k * kRevealStep),
        engine::CallFuncN::create([this](engine::Node* n) { Callback_Sound_Maze(n); })));
  const float seconds = reveal.Seconds;
  // Without a carrier the sounds are dropped, but the length is still returned because the opening
  // is timed by it.
  if (!carrier) return seconds;
  G.Sound_Play("SOUND_MAZE.wav");
  carrier->runAction(engine::Sequence::create(
      engine::DelayTime::create(seconds),
      engine::CallFuncN::create([this](engine::Node* n) { Callback_Sound_Maze(n); })));
  return seconds;
}

void Stage::Build_Camera() {
  Camera_Position = {0, 0, 0};
  if (!Maze_Layer) return;
  auto camera = engine::Camera::createOrthographic(G.Screen_Width, G.Screen_Height, 1, 1000);
  camera->setCameraFlag(engine::CameraFlag::USER3);
  Stage_Camera = Maze_Layer->addChild(std::move(camera));
  Set_Camera_Pos({0, 0});
  // The mask has to match the flag given to the camera above, or the camera would not draw the
  // maze.
  Maze_Layer->setCameraMask(static_cast<unsigned short>(engine::CameraFlag::USER3), true);
}
