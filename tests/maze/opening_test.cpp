// Building a stage, the wall reveal and the opening on a simulated clock, the
// stage clock, the swipe reading and the turned view.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/maze/play_fixture.h"
#include "tests/support/case_names.h"
#include "tests/support/log_capture.h"

namespace {

using play_test::Cell;
using play_test::Draw_Maze;
using play_test::kComb;
using play_test::Place;
using play_test::Play_Harness;

// One simulated frame at sixty a second. Many expected times below allow an error of about this
// much, because a change is seen only at the end of the frame in which it happened.
constexpr float kFrame = 1.0f / 60;

// ---------------------------------------------------------------------------
// Construction

struct Strip_Case {
  // In the art, odd rows and columns are cells and the even ones between them are walls or
  // openings. The gap case shows it: the open left character in row 3 belongs to cell row 1, so
  // the left side breaks into two strips, and with the right, top and bottom that makes five.
  const char* name;
  std::vector<std::string> art;
  int strips;
  // A strip is as long as the cells it runs along plus one wall thickness: 50 + 3.5 = 53.5 for one
  // cell, 3 * 50 + 3.5 = 153.5 for three.
  engine::Size first;  // the first strip: the left walls of column 0 from the top
};

class WallStripTest : public ::testing::TestWithParam<Strip_Case> {};

TEST_P(WallStripTest, WallRunsMergeIntoStrips) {
  const Strip_Case& c = GetParam();
  Play_Harness h;
  Stage_File f = Draw_Maze(c.art);
  Place(f, 0, 0, 0);
  h.Load(f);
  EXPECT_EQ(h.stage().Get_Wall_Count(), c.strips) << c.name;
  engine::Sprite* first = h.stage().Get_Wall_SPR(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getContentSize(), c.first) << c.name;
  EXPECT_EQ(first->getTag(), kWallTagBase);
  // Tags run on from the base in strip order, so the last strip must be found in the maze layer
  // under base + count - 1. A skipped or doubled tag would give another sprite or none.
  EXPECT_EQ(h.stage().Get_Maze_Layer()->getChildByTag(kWallTagBase + c.strips - 1),
            h.stage().Get_Wall_SPR(c.strips - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Mazes, WallStripTest,
    ::testing::Values(Strip_Case{"one closed cell", {"###", "#.#", "###"}, 4, {3.5f, 53.5f}},
                      Strip_Case{"three cells in a column", {"###", "#.#", "#.#", "#.#", "#.#", "#.#", "###"}, 4,
                                 {3.5f, 153.5f}},
                      // A gap in the left walls of a column splits them in two strips.
                      Strip_Case{"a gap", {"###", "#.#", "#.#", "..#", "#.#", "#.#", "###"}, 5, {3.5f, 53.5f}}),
    [](const ::testing::TestParamInfo<Strip_Case>& info) { return Case_Name(info.param.name); });

TEST(ConstructionTest, OneCellDrawsItsFourWallsAroundItsCentre) {
  Play_Harness h;
  Stage_File f = Draw_Maze({"###", "#.#", "###"});
  Place(f, 0, 0, 0);
  h.Load(f);
  // 50 x 50 centred 140 below the screen centre: left edge 335, top edge 525.
  const float x0 = 335, y0 = 525;
  // The strips lie across the cell's edges and reach half a thickness, 1.75, past the corners, so
  // neighbouring walls meet without a notch. The left strip hangs from 526.75 and is 53.5 long, so
  // it ends at 473.25, which is 1.75 below the bottom edge. The order here is the order of the
  // strip indices.
  struct Expect {
    engine::Vec2 anchor, position;
    engine::Size size;
  } expect[4] = {
      {{0.5f, 1}, {x0, y0 + 1.75f}, {3.5f, 53.5f}},        // left
      {{0.5f, 1}, {x0 + 50, y0 + 1.75f}, {3.5f, 53.5f}},   // right edge
      {{0, 0.5f}, {x0 - 1.75f, y0}, {53.5f, 3.5f}},        // top
      {{0, 0.5f}, {x0 - 1.75f, y0 - 50}, {53.5f, 3.5f}},   // bottom edge
  };
  for (int i = 0; i < 4; ++i) {
    engine::Sprite* s = h.stage().Get_Wall_SPR(i);
    EXPECT_EQ(s->getAnchorPoint(), expect[i].anchor) << i;
    EXPECT_EQ(s->getPosition(), expect[i].position) << i;
    EXPECT_EQ(s->getContentSize(), expect[i].size) << i;
    EXPECT_TRUE(s->isColorRect());
    EXPECT_EQ(s->getColor(), engine::Color3B::white());
  }
  EXPECT_EQ(h.stage().Get_Block_Center(0), engine::Vec2(360, 500));
}

// Slot 0 is where the character starts and gets no sprite; the later slots are exits. Two entries
// name cells outside the 15 of the comb, an exit on 99 and a fill on 77, and the load has to pass
// over both while still building everything else.
TEST(ConstructionTest, CellsExitsFillsAndTheCharacterTakeTheirPlaces) {
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10);
  Place(f, 1, OBJECT_ESCAPE, 14);
  Place(f, 2, OBJECT_WARP, 12, {}, 3);
  Place(f, 3, OBJECT_MOVE, 99);  // not a cell: skipped
  f.Colors = {6, 8, 77};          // 77 is not a cell
  h.Load(f);
  Stage& s = h.stage();
  for (int i = 0; i < s.Get_MAZE_BLOCK_Total(); ++i) {
    engine::Sprite* arrow = s.Get_Cell_Arrow(i);
    ASSERT_NE(arrow, nullptr);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getLocalZOrder(), 50);
    EXPECT_FLOAT_EQ(arrow->getScale(), 50.0f / 110);
    EXPECT_TRUE(arrow->isNearestSampling());
  }
  // Cell 7 is (column 2, row 1): left edge 235, top edge 575.
  EXPECT_EQ(s.Get_Block_Center(7), engine::Vec2(235 + 125, 575 - 75));
  EXPECT_EQ(s.Get_Object_SPR(0), nullptr);
  for (int slot : {1, 2}) {
    engine::Sprite* exit = s.Get_Object_SPR(slot);
    ASSERT_NE(exit, nullptr);
    // Exits are built at scale 0 because the opening grows them in; at full size they would show
    // before the walls do.
    EXPECT_EQ(exit->getScale(), 0);
    EXPECT_EQ(exit->getPosition(), s.Get_Block_Center(s.Get_MAZE_OBJECT(slot)->Block));
    EXPECT_EQ(s.Get_MAZE_OBJECT(slot)->Index, slot);
    ASSERT_EQ(exit->getChildrenCount(), 1u);  // the glow
    EXPECT_EQ(exit->getChildren()[0]->getNumberOfRunningActions(), 1u);
    auto* glow = dynamic_cast<engine::Sprite*>(exit->getChildren()[0]);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getBlendFunc(), engine::BlendFunc::screen());
  }
  EXPECT_EQ(s.Get_Object_SPR(3), nullptr);
  // Index tells whether a slot was given a sprite: it equals the slot number for the two exits
  // built above and stays -1 for the one that was skipped.
  EXPECT_EQ(s.Get_MAZE_OBJECT(3)->Index, -1);
  EXPECT_EQ(h.Hero_Position(), s.Get_Block_Center(10));
  EXPECT_EQ(h.hero().Get_Block_Index(), 10);
  // 7 * 50 units, the cell width of this maze.
  EXPECT_FLOAT_EQ(h.hero().Get_Speed(), 350);  // seven cells a second
  for (int c : {6, 8}) {
    engine::Sprite* fill = s.Get_Cell_Fill(c);
    ASSERT_NE(fill, nullptr);
    // One below the arrows' 50, so a hint arrow on a coloured cell is drawn over the fill. The
    // size is the cell less one wall thickness, 50 - 3.5 = 46.5, which keeps the fill clear of the
    // walls.
    EXPECT_EQ(fill->getLocalZOrder(), 49);
    EXPECT_EQ(fill->getContentSize(), engine::Size(46.5f, 46.5f));
    EXPECT_EQ(fill->getPosition(), s.Get_Block_Center(c));
  }
  EXPECT_EQ(s.Get_Cell_Fill(7), nullptr);
  // The layer's mask and the camera's flag must name the same bit, so the two are checked against
  // one value.
  EXPECT_EQ(s.Get_Maze_Layer()->getCameraMask(), static_cast<unsigned short>(engine::CameraFlag::USER3));
  EXPECT_EQ(s.Get_Stage_Camera()->getCameraFlag(), static_cast<unsigned short>(engine::CameraFlag::USER3));
}

// The slot chosen is the last one holding a move exit, whatever escape exits come before or after
// it, and slot 0 when there is none. In the second case slot 1 wins although 2 and 3 hold escapes.
TEST(ConstructionTest, TheOpeningViewIsTheLastMoveOrWarpExitsOrTheEntrances) {
  struct Case {
    int types[4];
    int last;
  } cases[] = {
      {{0, OBJECT_ESCAPE, OBJECT_ESCAPE, OBJECT_MOVE}, 3},
      {{0, OBJECT_MOVE, OBJECT_ESCAPE, OBJECT_ESCAPE}, 1},
      {{0, OBJECT_ESCAPE, OBJECT_NONE, OBJECT_ESCAPE}, 0},
  };
  for (const Case& c : cases) {
    Play_Harness h;
    Stage_File f = Draw_Maze(kComb);
    // Every slot gets its own view position, so the camera alone tells which slot was picked: slot
    // 3 gives (30, 60), slot 1 gives (10, 20) and slot 0 gives (0, 0).
    for (int i = 0; i < 4; ++i) Place(f, i, c.types[i], i, {10.0f * i, 20.0f * i});
    h.Load(f);
    EXPECT_EQ(h.stage().Get_Last_Exit_Index(), c.last);
    EXPECT_EQ(h.stage().Get_Camera_Pos(), engine::Vec2(10.0f * c.last, 20.0f * c.last));
    EXPECT_FLOAT_EQ(h.stage().Get_Stage_Camera()->getPosition3D().y, 20.0f * c.last);
  }
}

TEST(ConstructionTest, TheDefaultHeaderWalksSevenCellsASecond) {
  Play_Harness h;
  Stage_File f = Make_Stage_File(Map_Info(), 2);
  f.Objects[0].Block = 0;
  h.Load(f);
  // At seven cells a second this speed means a default cell of about 58.33 units, not the 50 of
  // the drawn mazes, so it shows that the speed follows the header's width.
  EXPECT_NEAR(h.hero().Get_Speed(), 408.33f, 0.01f);
}

// Sends the stage through written files instead of handing it over in memory, then checks a sample
// of every part that has to survive: size, target time, fill, walls and start. The two Line checks
// cover both values, 0 for the open way down from cell 1 and 1 for the wall left of cell 6.
TEST(ConstructionTest, AStageReadFromItsFilesIsBuiltTheSame) {
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10);
  Place(f, 1, OBJECT_ESCAPE, 14);
  f.Colors = {3};
  f.Header.Time = 45;
  h.Load_As_Files(f, 123);
  EXPECT_EQ(h.stage().Get_MAZE_BLOCK_Total(), 15);
  EXPECT_EQ(h.stage().Get_Target_Time(), 45);
  EXPECT_NE(h.stage().Get_Cell_Fill(3), nullptr);
  EXPECT_EQ(h.stage().Get_MAZE_BLOCK(1)->Line[DIR_DOWN].Line, 0);
  EXPECT_EQ(h.stage().Get_MAZE_BLOCK(6)->Line[DIR_LEFT].Line, 1);
  EXPECT_EQ(h.Hero_Position(), h.stage().Get_Block_Center(10));
  ASSERT_TRUE(h.Skip_Opening());
  ASSERT_TRUE(h.Go(DIR_UP));
  // The run goes up from 10 through 5, turns by itself at the bend in cell 0 and stops at 1,
  // because the way down there makes it a crossing. A wall lost or added in reading would end the
  // run elsewhere.
  EXPECT_EQ(h.Hero_Cell(), 1);
}

// A stage that can't be read leaves a maze of no cells, yet the opening must still end. A swipe
// and a hint then have no character cell or route to work with, and both have to leave the state
// at play.
TEST(ConstructionTest, AMissingStageStillReachesPlayEmpty) {
  Play_Harness h;
  h.engine.director().getFileUtils().setResourceRoot(h.resources.path());
  G.Info.Set_Stage_Select(321);
  // The capture has to exist before Create_Maze, since the message is logged during that call.
  LogCapture log;
  h.stage().Create_Maze();
  EXPECT_TRUE(log.contains("could not be read"));
  EXPECT_EQ(h.stage().Get_MAZE_BLOCK_Total(), 0);
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_PLAY; }, 5));
  h.Swipe(DIR_UP);
  h.Step(kFrame, 10);
  EXPECT_FALSE(h.stage().Item_Use());
  EXPECT_EQ(h.stage().Get_State(), STAGE_PLAY);
}

// ---------------------------------------------------------------------------
// The wall reveal and the opening

// The time the reveal hands over, from the strips that lie in the view.
float Reveal_End(Stage& s, int* in_view = nullptr) {
  int n = 0;
  for (int w = 0; w < s.Get_Wall_Count(); ++w)
    n += s.Get_Wall_SPR(w)->getBoundingBox().intersectsRect(s.Get_View_Rect());
  if (in_view) *in_view = n;
  // The batch size comes from all strips, while the number of batches comes from those in the
  // view. With 40 strips the batch is 40 / 20 + 1 = 3; if 30 are in the view, that is 10 full
  // batches and the reveal ends after (1 + 10) * 0.1 = 1.1 s. Below 20 strips the batch is one.
  int batch = static_cast<int>(s.Get_Wall_Count() / 20.0) + 1;
  return (1 + n / batch) * 0.1f;
}

// A wide corridor, 16 cells from x = -40 to 760: the strips at the far left
// lie outside the view.
Stage_File Wide_Stage() {
  std::string wall(33, '#'), row(33, '.');
  row[0] = row[32] = '#';
  // Character 2c is the wall between cells c - 1 and c, and c takes 1, 4, 7, 10 and 13. These five
  // inner walls provide strips well inside the view, beside the outer ones that fall outside it.
  for (int c = 1; c < 16; c += 3) row[static_cast<size_t>(2 * c)] = '#';
  return Draw_Maze({wall, row, wall});
}

TEST(OpeningTest, WallsInTheViewFadeInInBatchesWithASoundEach) {
  Play_Harness h;
  Stage_File f = Wide_Stage();
  Place(f, 0, 0, 2);
  Place(f, 1, OBJECT_ESCAPE, 3);
  h.Load(f);
  Stage& s = h.stage();
  int in_view = 0;
  Reveal_End(s, &in_view);
  // Both kinds of strip must be present, or the opacity check below would test one of its two
  // outcomes on nothing.
  ASSERT_GT(in_view, 0);
  ASSERT_LT(in_view, s.Get_Wall_Count());
  EXPECT_EQ(h.audio().count("SOUND_MAZE.wav"), 1);  // at once
  for (int w = 0; w < s.Get_Wall_Count(); ++w) {
    engine::Sprite* strip = s.Get_Wall_SPR(w);
    bool inside = strip->getBoundingBox().intersectsRect(s.Get_View_Rect());
    // Only strips in the view are faded in, so the others have to be opaque from the start;
    // nothing would bring them up later.
    EXPECT_EQ(strip->getOpacity(), inside ? 0 : 255) << w;
  }
  const int batch = s.Get_Wall_Count() / 20 + 1;
  h.Run_Until([&] { return s.Get_State() != STAGE_BUILT; }, 10);
  for (int w = 0; w < s.Get_Wall_Count(); ++w) EXPECT_EQ(s.Get_Wall_SPR(w)->getOpacity(), 255) << w;
  // One sound per full batch and one at the end.
  EXPECT_EQ(h.audio().count("SOUND_MAZE.wav"), 1 + in_view / batch + 1);
  EXPECT_NEAR(h.stage().Get_Stage_Clock(), 0, kFrame);
}

// The times at which the controller entered each state, and the camera then.
struct Timeline {
  std::vector<std::pair<int, float>> states;
  std::vector<float> block_sounds;
  // Gives the time of the first entry into a state, or -1 if it was not entered. Callers use a
  // negative result to show that a state was skipped.
  float First(int state) const {
    for (auto& s : states)
      if (s.first == state) return s.second;
    return -1;
  }
};

// Steps frame by frame and notes state changes and block sounds with the time at the end of the
// frame. If the state changes twice within one frame, just the later one is noted. The callback
// runs last, after the stage has moved on and the frame has been logged.
Timeline Record(Play_Harness& h, float seconds, const std::function<void(float)>& each = {}) {
  Timeline t;
  int last = h.stage().Get_State();
  t.states.push_back({last, 0});
  // Starting from the sounds already played keeps those of the load out of the record.
  size_t heard = h.audio().played().size();
  float now = 0;
  for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
    h.Step(kFrame);
    now += kFrame;
    // The assignment inside the braces updates last as it records, so a state is entered once and
    // not again on every frame it lasts.
    if (h.stage().Get_State() != last) t.states.push_back({last = h.stage().Get_State(), now});
    for (; heard < h.audio().played().size(); ++heard)
      if (h.audio().played()[heard].file == "SOUND_BLOCK.wav") t.block_sounds.push_back(now);
    if (each) each(now);
  }
  return t;
}

TEST(OpeningTest, EscapeExitsOnlyGrowTogetherAndPlayBegins) {
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10);
  Place(f, 1, OBJECT_ESCAPE, 14);
  Place(f, 2, OBJECT_ESCAPE, 4);
  h.Load(f);
  Stage& s = h.stage();
  const float end = Reveal_End(s), scale = s.Get_Display_Scale();
  float grown_at[3] = {-1, -1, -1};
  Timeline t = Record(h, end + 1.5f, [&](float now) {
    // The first frame with a scale above 0 marks the start of the growth. That can be a frame
    // after the 0.3 s wait has run out, which is why the expected time below has an extra kFrame
    // in it.
    for (int slot : {1, 2})
      if (grown_at[slot] < 0 && s.Get_Object_SPR(slot)->getScale() > 0) grown_at[slot] = now;
    if (now < end + 0.3f - 1e-3f) {
      EXPECT_EQ(s.Get_Object_SPR(1)->getScale(), 0) << now;
    }
  });
  EXPECT_NEAR(grown_at[1], end + 0.3f + kFrame, kFrame + 1e-3f);
  EXPECT_FLOAT_EQ(grown_at[1], grown_at[2]);
  EXPECT_FLOAT_EQ(s.Get_Object_SPR(1)->getScale(), scale);
  EXPECT_FLOAT_EQ(s.Get_Object_SPR(2)->getScale(), scale);
  EXPECT_LT(t.First(STAGE_PREVIEW), 0);  // no preview
  // 0.3 s of waiting and 0.2 s of growth, with play following directly as there is no move exit to
  // tour.
  EXPECT_NEAR(t.First(STAGE_PLAY), end + 0.5f, kFrame + 1e-3f);
  EXPECT_FLOAT_EQ(h.hero().Get_SPR()->getScale(), scale);
  // Escape exits growing together make no block sound, so the character's is the sole one.
  EXPECT_EQ(t.block_sounds.size(), 1u);  // the character coming in
}

// With T the end of the reveal: exit 3 grows from T + 0.3 to T + 0.5 and the preview starts; the
// view reaches exit 1's position at T + 1.7 and the entrance at T + 3.2, when play begins. Exit 2
// is full at T + 2.0 and exit 1 at T + 3.4, shortly after the view has arrived each time.
TEST(OpeningTest, MoveExitsArePreviewedFromTheLastBackToTheEntrance) {
  // Exits 1 and 2 move, exit 3 escapes; each object's view is further up.
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10, {0, 0});
  Place(f, 1, OBJECT_MOVE, 12, {0, 100});
  Place(f, 2, OBJECT_MOVE, 13, {0, 200});
  Place(f, 3, OBJECT_ESCAPE, 14, {0, 300});
  h.Load(f);
  Stage& s = h.stage();
  EXPECT_EQ(s.Get_Camera_Pos(), engine::Vec2(0, 200));
  const float T = Reveal_End(s);
  std::vector<std::pair<float, float>> camera;  // (time, y) whenever the view settles on an object's
  float exit_grown[4] = {-1, -1, -1, -1};
  Timeline t = Record(h, T + 5, [&](float now) {
    float y = s.Get_Camera_Pos().y;
    // The views are multiples of 100 apart, so a y within 0.001 of such a multiple means the view
    // has arrived, and comparing with the last entry stores a resting view once. The list should
    // start 200, 100, 0.
    if (std::fabs(y - std::round(y / 100) * 100) < 1e-3f && (camera.empty() || camera.back().second != y))
      camera.push_back({now, y});
    // Here the end of the growth is noted, at full scale, unlike the escape-only test above, which
    // notes its start.
    for (int slot = 1; slot <= 3; ++slot)
      if (exit_grown[slot] < 0 && s.Get_Object_SPR(slot)->getScale() >= s.Get_Display_Scale()) exit_grown[slot] = now;
    if (s.Get_State() == STAGE_PREVIEW) {
      // The tour must not cost the player time, so the stage clock stays at 0 throughout it.
      EXPECT_EQ(s.Get_Stage_Clock(), 0);
    }
  });
  // Times are read at frame ends and added up in floats, so a match is one frame plus 2 ms.
  auto near = [&](float a, float b) { return std::fabs(a - b) <= kFrame + 2e-3f; };
  EXPECT_TRUE(near(t.First(STAGE_PREVIEW), T + 0.5f)) << t.First(STAGE_PREVIEW);
  EXPECT_TRUE(near(t.First(STAGE_PLAY), T + 3.2f)) << t.First(STAGE_PLAY);
  ASSERT_GE(camera.size(), 3u);
  EXPECT_EQ(camera[0].second, 200);
  EXPECT_EQ(camera[1].second, 100);
  EXPECT_TRUE(near(camera[1].first, T + 1.7f)) << camera[1].first;
  EXPECT_EQ(camera[2].second, 0);
  EXPECT_TRUE(near(camera[2].first, T + 3.2f)) << camera[2].first;
  // Exit 3 grows first, then 2, then 1; only 3 and 2 with the block sound.
  EXPECT_TRUE(near(exit_grown[3], T + 0.5f)) << exit_grown[3];
  EXPECT_TRUE(near(exit_grown[2], T + 2.0f)) << exit_grown[2];
  EXPECT_TRUE(near(exit_grown[1], T + 3.4f)) << exit_grown[1];
  ASSERT_EQ(t.block_sounds.size(), 3u);  // exit 3, exit 2, the character
  EXPECT_TRUE(near(t.block_sounds[0], T + 0.3f)) << t.block_sounds[0];
  EXPECT_TRUE(near(t.block_sounds[1], T + 1.8f)) << t.block_sounds[1];
  EXPECT_TRUE(near(t.block_sounds[2], T + 3.5f)) << t.block_sounds[2];
}

// Every exit is shown by the time play begins, an escape exit after the
// final one included, whether the tour runs to its end or not.
TEST(OpeningTest, EveryExitIsShownOnceTheTourHasRun) {
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10, {0, 0});
  Place(f, 1, OBJECT_MOVE, 12, {0, 100});
  Place(f, 2, OBJECT_ESCAPE, 14, {0, 100});
  Place(f, 3, OBJECT_ESCAPE, 4, {0, 100});
  h.Load(f);
  Stage& s = h.stage();
  // Remembers that the tour was seen at all; otherwise a stage that went straight to play would
  // pass without testing what the name says.
  bool toured = false;
  ASSERT_TRUE(h.Run_Until(
      [&] {
        toured = toured || s.Get_State() == STAGE_PREVIEW;
        return s.Get_State() == STAGE_PLAY;
      },
      30));
  EXPECT_TRUE(toured);
  // Half a second, as the exit at the end of the tour finishes growing about 0.2 s after play has
  // begun.
  h.Step(kFrame, 30);
  for (int slot = 1; slot <= 3; ++slot)
    EXPECT_FLOAT_EQ(s.Get_Object_SPR(slot)->getScale(), s.Get_Display_Scale()) << "exit " << slot;
  EXPECT_EQ(s.Get_Camera_Pos(), engine::Vec2(0, 0));
}

TEST(OpeningTest, ATouchDuringTheTourSkipsToPlayAtTheEntranceAndTheNextSwipePlays) {
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10, {0, 0});
  Place(f, 1, OBJECT_MOVE, 12, {0, 100});
  Place(f, 2, OBJECT_MOVE, 13, {0, 200});
  Place(f, 3, OBJECT_ESCAPE, 14, {0, 300});
  h.Load(f);
  Stage& s = h.stage();
  ASSERT_TRUE(h.Run_Until([&] { return s.Get_State() == STAGE_PREVIEW; }, 30));
  // 40 frames are about 0.67 s, so this is near T + 1.17: the first glide ends at T + 1.7 and exit
  // 2 starts to grow at T + 1.8.
  h.Step(kFrame, 40);  // mid-glide, exit 2 not yet grown
  ASSERT_EQ(s.Get_State(), STAGE_PREVIEW);
  // Down and up at one point is a tap without a direction, so the skip can't come from a swipe.
  // The checks that follow run with no step in between: state, view and exits have to be final on
  // return from the touch.
  s.Touch_Down(engine::Vec2(360, 640));
  s.Touch_Up(engine::Vec2(360, 640));
  EXPECT_EQ(s.Get_State(), STAGE_PLAY);
  EXPECT_EQ(s.Get_Camera_Pos(), engine::Vec2(0, 0));
  for (int slot = 1; slot <= 3; ++slot) EXPECT_FLOAT_EQ(s.Get_Object_SPR(slot)->getScale(), s.Get_Display_Scale());
  // Nothing of the tour comes back later.
  h.Step(kFrame, 300);
  EXPECT_EQ(s.Get_State(), STAGE_PLAY);
  EXPECT_EQ(s.Get_Camera_Pos(), engine::Vec2(0, 0));
  EXPECT_GT(s.Get_Stage_Clock(), 0);
  EXPECT_TRUE(h.Go(DIR_RIGHT));
}

// The state machine times the opening itself; each of its steps must still
// end on the frame its animation does, whatever the frame's length: the tour
// begins as the final exit is grown in, each glide starts once the view has
// arrived, and play begins on the frame the view reaches the entrance.
class OpeningFrameTest : public ::testing::TestWithParam<float> {};

TEST_P(OpeningFrameTest, EachStepOfTheOpeningEndsOnTheFrameItsAnimationDoes) {
  const float dt = GetParam();
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  Place(f, 0, 0, 10, {0, 0});
  Place(f, 1, OBJECT_MOVE, 12, {0, 100});
  Place(f, 2, OBJECT_MOVE, 13, {0, 200});
  Place(f, 3, OBJECT_ESCAPE, 14, {0, 300});
  h.Load(f);
  Stage& s = h.stage();
  const float full = s.Get_Display_Scale();
  int frame = 0, exit_3_grown = -1, at_100 = -1, exit_1_started = -1, at_0 = -1, preview = -1, play = -1;
  while (play < 0 && frame < static_cast<int>(20 / dt)) {
    h.Step(dt);
    ++frame;
    // Exact comparison is meant here and for y below: an animation lands on its target value in
    // its final frame, and a tolerance could accept the frame before.
    if (exit_3_grown < 0 && s.Get_Object_SPR(3)->getScale() == full) exit_3_grown = frame;
    const float y = s.Get_Marker()->getPositionY();
    // The view starts at 200, passes to 100 and then 0. Asking for the earlier mark first keeps a
    // later position from being taken out of turn.
    if (preview > 0 && at_100 < 0 && y == 100) at_100 = frame;
    if (at_100 > 0 && at_0 < 0 && y == 0) at_0 = frame;
    // Exit 1 carries the reveal's sounds, all played before the tour.
    if (preview > 0 && exit_1_started < 0 && s.Get_Object_SPR(1)->getNumberOfRunningActions() > 0) exit_1_started = frame;
    if (preview < 0 && s.Get_State() == STAGE_PREVIEW) preview = frame;
    if (play < 0 && s.Get_State() == STAGE_PLAY) play = frame;
  }
  EXPECT_GT(exit_3_grown, 0);
  // Frame numbers, not times, are compared from here on, so being late by a single frame fails at
  // every frame length.
  EXPECT_EQ(preview, exit_3_grown);
  EXPECT_GT(at_100, preview);
  EXPECT_EQ(exit_1_started, at_100);  // the second glide's exit starts growing as the first glide ends
  EXPECT_EQ(play, at_0);
  EXPECT_EQ(s.Get_Camera_Pos(), engine::Vec2(0, 0));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, OpeningFrameTest, ::testing::Values(1.0f / 60, 1.0f / 30, 0.021f, 1.0f / 144),
                         [](const ::testing::TestParamInfo<float>& info) {
                           return "hz_" + std::to_string(static_cast<int>(std::lround(1 / info.param)));
                         });

// The tour normally starts when the exit in the slot after the last move exit has grown in. Here
// that sprite is absent, either because there are no exits or because slot 2 has no cell, and the
// opening must go on without it.
TEST(OpeningTest, StagesWithoutTheSpritesTheOpeningWaitsForStillReachPlay) {
  struct Case {
    const char* name;
    int type1, type2;
    int block2;
  } cases[] = {
      {"no exit sprite at all", OBJECT_NONE, OBJECT_NONE, -1},
      {"a move exit whose next slot is empty", OBJECT_MOVE, OBJECT_ESCAPE, -1},
  };
  for (const Case& c : cases) {
    Play_Harness h;
    Stage_File f = Draw_Maze(kComb);
    Place(f, 0, 0, 10);
    Place(f, 1, c.type1, c.type1 ? 12 : -1, {0, 50});
    Place(f, 2, c.type2, c.block2);
    h.Load(f);
    EXPECT_TRUE(h.Skip_Opening()) << c.name;
    EXPECT_EQ(h.stage().Get_Camera_Pos(), engine::Vec2()) << c.name;
    h.Step(kFrame, 40);  // the character grows in
    EXPECT_GT(h.hero().Get_SPR()->getScale(), 0) << c.name;
  }
}

// ---------------------------------------------------------------------------
// The stage clock

TEST(StageClockTest, RunsInPlayButNotWhilePausedOrWarping) {
  Play_Harness h;
  Stage_File f = Draw_Maze({
      "#########",
      "#.....#.#",
      "#######.#",
      "#.......#",
      "#########",
  });
  Place(f, 0, 0, 0);
  Place(f, 1, OBJECT_WARP, 2, {}, 3);
  Place(f, 2, OBJECT_ESCAPE, 4);
  h.Load(f);
  ASSERT_TRUE(h.Skip_Opening());
  float clock = h.stage().Get_Stage_Clock();
  h.Step(kFrame, 60);
  EXPECT_NEAR(h.stage().Get_Stage_Clock() - clock, 1.0f, 1e-4);

  // Paused: the clock stands but the character still walks.
  h.screen->paused = true;
  clock = h.stage().Get_Stage_Clock();
  h.Swipe(DIR_RIGHT);
  const float x = h.Hero_Position().x;
  // Six frames at 350 units a second are 35 units, less than one cell, so the character is still
  // on its way to the warp two cells off and the clock can be stopped only by the pause.
  h.Step(kFrame, 6);
  EXPECT_GT(h.Hero_Position().x, x);
  EXPECT_FLOAT_EQ(h.stage().Get_Stage_Clock(), clock);
  h.screen->paused = false;

  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_WARP; }, 5));
  clock = h.stage().Get_Stage_Clock();
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() != STAGE_WARP; }, 5));
  EXPECT_NEAR(h.stage().Get_Stage_Clock(), clock, kFrame + 1e-4);  // at most the frame that ended the warp
}

// ---------------------------------------------------------------------------
// Swipes and the turned view

TEST(SwipeTest, BearingsFallIntoFourSectors) {
  struct Case {
    float bearing;
    int upright, turned;
  } cases[] = {
      {0, DIR_UP, DIR_RIGHT},      {44.9f, DIR_UP, DIR_RIGHT},   {45, DIR_RIGHT, DIR_RIGHT},
      {89.9f, DIR_RIGHT, DIR_RIGHT}, {90, DIR_RIGHT, DIR_DOWN},  {134.9f, DIR_RIGHT, DIR_DOWN},
      {135, DIR_DOWN, DIR_DOWN},   {179.9f, DIR_DOWN, DIR_DOWN}, {180, DIR_DOWN, DIR_LEFT},
      {224.9f, DIR_DOWN, DIR_LEFT}, {225, DIR_LEFT, DIR_LEFT},   {269.9f, DIR_LEFT, DIR_LEFT},
      {270, DIR_LEFT, DIR_UP},     {314.9f, DIR_LEFT, DIR_UP},   {315, DIR_UP, DIR_UP},
      {359.9f, DIR_UP, DIR_UP},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stage::Swipe_Direction(c.bearing, false), c.upright) << c.bearing;
    EXPECT_EQ(Stage::Swipe_Direction(c.bearing, true), c.turned) << c.bearing;
  }
}

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stage_File f = Draw_Maze(kComb);
    Place(f, 0, 0, 10);
    Place(f, 1, OBJECT_ESCAPE, 14);
    h.Load(f);
  }
  Play_Harness h;
};

TEST_F(TouchTest, AMoveOfMoreThanTenUnitsGivesOneDirectionPerTouch) {
  const engine::Vec2 p(300, 600);
  // During the opening touches do nothing.
  h.stage().Touch_Down(p);
  ASSERT_TRUE(h.Skip_Opening());
  h.stage().Touch_Move(p + engine::Vec2(0, 30));
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);

  h.stage().Touch_Down(p);
  // Exactly 10 units is still too short. The next move, (3, 11), is about 11.4 long at a bearing
  // of about 15 degrees, which falls in the sector for up.
  h.stage().Touch_Move(p + engine::Vec2(0, 10));
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WAIT);
  h.stage().Touch_Move(p + engine::Vec2(3, 11));
  EXPECT_EQ(h.hero().Get_State(), CHARACTER_WALK);
  EXPECT_EQ(h.hero().Get_Direction(), DIR_UP);
  // The same touch gives no second direction, even a reversal.
  h.stage().Touch_Move(p + engine::Vec2(0, -40));
  EXPECT_EQ(h.hero().Get_Direction(), DIR_UP);
  h.stage().Touch_Up(p);
  // 0.2 s at 350 units a second is 70 units, past cell 5 and between two cells, so the new touch
  // turns the character round in mid-corridor.
  h.Step(kFrame, 12);  // into the open corridor above
  // A new touch does.
  h.stage().Touch_Down(p);
  h.stage().Touch_Move(p + engine::Vec2(-2, -20));
  EXPECT_EQ(h.hero().Get_Direction(), DIR_DOWN);
}

// Every turned size the game ships, built as the game builds it: the turned
// maze is centred where the upright one is and its corners stay in the design area.
TEST(TurnedViewTest, TheTurnedMazeKeepsTheUprightCentreAndStaysInsideTheDesignArea) {
  for (int cells : {6, 8, 11}) {
    SCOPED_TRACE(cells);
    std::vector<std::string> art(static_cast<size_t>(2 * cells + 1), std::string(static_cast<size_t>(2 * cells + 1), '.'));
    for (std::string& line : art) line.front() = line.back() = '#';
    art.front() = art.back() = std::string(static_cast<size_t>(2 * cells + 1), '#');
    // The division is whole: 58, 44 or 32 units a cell, so the maze is 348 or 352 wide. Turned by
    // 45 degrees, its corners reach at most about 249 from the centre, well within the 340 left by
    // the margins checked below.
    Stage_File f = Draw_Maze(art, 4, 352 / cells);
    Place(f, 0, 0, 0);
    Place(f, 1, OBJECT_ESCAPE, cells * cells - 1);
    Play_Harness upright;
    upright.Load(f);
    // Both harnesses work on the shared G, so the upright view and cell centres are taken before
    // the turned stage is loaded.
    const engine::Affine straight = upright.stage().Get_Stage_Camera()->getViewTransform();
    const engine::Vec2 first = upright.Center(0), last = upright.Center(cells * cells - 1);
    const engine::Vec2 middle((first.x + last.x) / 2, (first.y + last.y) / 2);
    const engine::Vec2 shown = straight.apply(middle);

    f.Header.Rotation = 1;
    Play_Harness h;
    h.Load(f);
    const engine::Affine view = h.stage().Get_Stage_Camera()->getViewTransform();
    const engine::Vec2 turned = view.apply(middle);
    EXPECT_NEAR(turned.x, shown.x, 0.5f);
    EXPECT_NEAR(turned.y, shown.y, 0.5f);
    // Center gives the middle of a cell, so half a cell is added outwards to get the maze's true
    // corners.
    const float half = G.Info.Get_Block_Width() * 0.5f;
    const float left = G.Screen_Center_X - 360, right = G.Screen_Center_X + 360;
    const float bottom = G.Screen_Center_Y - 640, top = G.Screen_Center_Y + 640;
    for (engine::Vec2 corner : {engine::Vec2(first.x - half, first.y + half), engine::Vec2(last.x + half, first.y + half),
                                engine::Vec2(first.x - half, last.y - half), engine::Vec2(last.x + half, last.y - half)}) {
      const engine::Vec2 p = view.apply(corner);
      EXPECT_GT(p.x, left + 20);
      EXPECT_LT(p.x, right - 20);
      EXPECT_GT(p.y, bottom);
      EXPECT_LT(p.y, top);
    }
  }
}

TEST(TurnedViewTest, TheMazeIsShownTurnedAboutItsOwnCentreAndNeverMoves) {
  Play_Harness h;
  Stage_File f = Draw_Maze(kComb);
  f.Header.Rotation = 1;
  Place(f, 0, 0, 10);
  Place(f, 1, OBJECT_MOVE, 12, {200, 300});
  Place(f, 2, OBJECT_ESCAPE, 14);
  h.Load(f);
  engine::Camera* camera = h.stage().Get_Stage_Camera();
  const engine::Affine view = camera->getViewTransform();
  // The maze's centre stays where the upright view shows it.
  const engine::Vec2 c = h.stage().Maze_Centre();
  // In the upright view a point appears at its position less the camera's, which is where the
  // turned view has to keep the centre.
  const engine::Vec2 upright = c - h.stage().Get_Camera_Pos();
  const engine::Vec2 centre = view.apply(c);
  EXPECT_NEAR(centre.x, upright.x, 0.5f);
  EXPECT_NEAR(centre.y, upright.y, 0.5f);
  // The maze's up points to the screen's upper left.
  const engine::Vec2 above = view.apply(c + engine::Vec2(0, 100)) - centre;
  EXPECT_NEAR(above.x, -70.7f, 0.1f);
  EXPECT_NEAR(above.y, 70.7f, 0.1f);

  // Up on the maze is a swipe towards the upper left; straight up is right.
  ASSERT_TRUE(h.Skip_Opening());
  // The swipes have bearings 315, 0 and 135, which the turned sectors read as up, right and down.
  // The character goes from 10 round the bend at 0 to crossing 1, on to crossing 2, and then down
  // to the move exit at 12.
  const engine::Vec2 p(300, 600);
  h.stage().Touch_Down(p);
  h.stage().Touch_Move(p + engine::Vec2(-20, 20));
  EXPECT_EQ(h.hero().Get_Direction(), DIR_UP);
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.Hero_Cell(), 1);
  h.stage().Touch_Down(p);
  h.stage().Touch_Move(p + engine::Vec2(0, 20));
  EXPECT_EQ(h.hero().Get_Direction(), DIR_RIGHT);
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.Hero_Cell(), 2);

  // A move exit still runs the view move, but the view stays where it is.
  h.stage().Touch_Down(p);
  h.stage().Touch_Move(p + engine::Vec2(20, -20));  // down on the maze
  ASSERT_TRUE(h.Run_Until([&] { return h.stage().Get_State() == STAGE_VIEW_MOVE; }, 5));
  ASSERT_TRUE(h.Settle());
  EXPECT_EQ(h.stage().Get_MAZE_OBJECT(1)->Type, OBJECT_NONE);
  // Exit 1 has its own view position, (200, 300), which would shift an upright view. Equal
  // translations before and after show that the turned view ignores it although the state runs
  // through its move and the exit is used up.
  const engine::Affine after = camera->getViewTransform();
  EXPECT_NEAR(after.tx, view.tx, 1e-3);
  EXPECT_NEAR(after.ty, view.ty, 1e-3);
}

}  // namespace
