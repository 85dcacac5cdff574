// Stages made from plan lines: the plan's fields and its errors, what a built
// stage holds, and that a plan line always makes the same bytes (those of the
// committed stage included).
#include <set>

#include "editor/model/stage_plan.h"
#include "maze/stage_file.h"
#include "tests/editor/editor_fixture.h"

namespace {

// Plan text goes through Parse_Stage_Plan into Stage_Plan records, and Build_Planned_Stage turns a
// record into a maze file and a colour file on the fixture's grid. Errors can come from either
// step, so one table feeds bad lines to the parser and another feeds well-formed lines to the
// builder. Later tests read a built stage back, compare its measures with a plainer twin's, or
// compare raw bytes between builds and with the committed files. That last comparison needs
// MAZE_SOURCE_DIR to be set.
std::string Source_Dir() {
  const char* env = std::getenv("MAZE_SOURCE_DIR");
  return env ? env : "";
}

class Stage_Plan_Test : public Editor_Test {
 protected:
  // A parse error fails the test but doesn't stop it: the caller then gets a default plan. When
  // the text holds several stages only the first is returned.
  Stage_Plan Plan(const std::string& line) {
    std::vector<Stage_Plan> plans;
    std::string error;
    EXPECT_TRUE(Parse_Stage_Plan(line, plans, error)) << error;
    return plans.empty() ? Stage_Plan() : plans[0];
  }
  // Builds the line and returns the two files' bytes.
  std::pair<std::string, std::string> Make(const Stage_Plan& p) {
    Stage_Build b;
    // EXPECT and not ASSERT, because gtest's ASSERT macros can't be used in a function that
    // returns a value.
    EXPECT_TRUE(Build_Planned_Stage(grid_, p, b)) << b.Error;
    return {std::string(b.Maze.begin(), b.Maze.end()), std::string(b.Color.begin(), b.Color.end())};
  }
  // Shared by the builds of one test, so a later build starts on the cells, walls and objects an
  // earlier one left.
  Edit_Grid grid_;
};

TEST_F(Stage_Plan_Test, ALineGivesEveryField) {
  Stage_Plan p = Plan("  # comment line\n\n 17 grid=12x10 cell=44 rot=0 shape=ring:2+holes:1 exits=MWE seed=99 time=70 paint=none leads=2 forks=1 pockets=1 pocket=40 # note\n");
  EXPECT_EQ(p.Stage, 17);
  EXPECT_EQ(p.Line, 3);
  EXPECT_EQ(p.Cols, 12);
  EXPECT_EQ(p.Rows, 10);
  EXPECT_EQ(p.Cell, 44);
  EXPECT_EQ(p.Shape, "ring:2+holes:1");
  EXPECT_EQ(p.Exits, "MWE");
  EXPECT_EQ(p.Seed, 99);
  EXPECT_EQ(p.Time, 70);
  EXPECT_FALSE(p.Paint);
  EXPECT_EQ(p.Leads, 2);
  EXPECT_EQ(p.Forks, 1);
  EXPECT_EQ(p.Pockets, 1);
  EXPECT_EQ(p.Pocket_Share, 40);
  // Only the number and the grid are given, so these are the defaults. A cell of 0 and a time of 0
  // leave the choice to the builder.
  Stage_Plan d = Plan("3 grid=5x5");
  EXPECT_EQ(d.Cell, 0);
  EXPECT_EQ(d.Exits, "E");
  EXPECT_EQ(d.Time, 0);
  EXPECT_TRUE(d.Paint);
  EXPECT_EQ(d.Leads, 0);
  EXPECT_EQ(d.Pockets, 0);
}

TEST_F(Stage_Plan_Test, BadLinesAreRefusedNamingTheLine) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"x grid=5x5", "line 1: 'x' is not a stage number"},
      {"1 grid=5x5\n1 grid=6x6", "line 2: stage 1 again"},
      {"1 grid=5", "bad field 'grid=5'"},
      {"1 grid=5x5 size=3", "bad field 'size=3'"},
      {"1 grid=5x5 seed", "bad field 'seed'"},
      {"1 grid=5x5 rot=2", "bad field 'rot=2'"},
      {"1 grid=33x32", "at most 1024 cells"},
      {"1 grid=1x9", "at least 2 cells a side"},
      {"1 grid=5x5 exits=EM", "M and W letters, then E"},
      {"1 grid=5x5 exits=MW", "M and W letters, then E"},
      {"1 grid=5x5 exits=MEE", "one escape after moves"},
      {"1 grid=5x5 exits=MMMMMMMMME", "at most 9"},
      {"1 grid=5x5 rot=1 exits=WE", "escape exits only"},
      {"1 grid=5x5 leads=9", "bad field 'leads=9'"},
      {"1 grid=5x5 pocket=95", "bad field 'pocket=95'"},
      {"1 grid=5x5 forks=-1", "bad field 'forks=-1'"},
  };
  for (const Case& c : cases) {
    std::vector<Stage_Plan> plans;
    std::string error;
    EXPECT_FALSE(Parse_Stage_Plan(c.text, plans, error)) << c.text;
    // Only a part of the message is matched, so its other wording may change, but the line number
    // is pinned in the first two cases.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << ": " << error;
  }
}

TEST_F(Stage_Plan_Test, PlansThatCannotBeMadeSayWhy) {
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"1 grid=5x5 shape=cut:0,2,5,1", "cuts cell"},
      {"1 grid=5x5 shape=star", "unknown shape 'star'"},
      {"1 grid=5x5 shape=ring", "takes 1 numbers"},
      {"1 grid=8x8 exits=ME", "move exits in a maze that fits one view"},
      {"1 grid=12x12 rot=1 cell=40", "does not fit the screen turned"},
  };
  for (const Case& c : cases) {
    Stage_Build b;
    // Plan() expects the line to parse, so a case here must be well formed and fail only in the
    // build.
    EXPECT_FALSE(Build_Planned_Stage(grid_, Plan(c.line), b)) << c.line;
    EXPECT_NE(b.Error.find(c.error), std::string::npos) << c.line << ": " << b.Error;
  }
}

TEST_F(Stage_Plan_Test, ABuiltStageKeepsItsShapePaintedAndPlaysToItsEscape) {
  Stage_Plan p = Plan("9 grid=12x12 shape=ring:4 exits=EEE seed=3");
  Stage_Build b;
  ASSERT_TRUE(Build_Planned_Stage(grid_, p, b)) << b.Error;
  Stage_File f;
  ASSERT_TRUE(Read_Stage_Bytes(b.Maze, b.Color, "stage 9", f));
  EXPECT_TRUE(b.Check.Ok()) << b.Check.Fault;
  // The plan names no cell size; for 12 columns the builder picks 58, giving a width of 696.
  EXPECT_EQ(f.Header.Width, 12 * 58);
  EXPECT_EQ(f.Header.Time, Target_Time(b.Check, b.Measure));
  EXPECT_GE(f.Header.Time, b.Check.Clear_Time);
  std::set<int> excluded, painted(f.Colors.begin(), f.Colors.end());
  // 144 is the 12 x 12 cells; ring:4 excludes 16 of them and leaves 128 to play.
  for (int i = 0; i < 144; ++i)
    if (f.Blocks[static_cast<size_t>(i)].Block_Flag) excluded.insert(i);
  EXPECT_EQ(excluded.size(), 16u);
  EXPECT_EQ(painted, excluded);
  // The stage has ten object slots whatever the plan asks. The three exits take slots 1 to 3 and
  // the rest stay OBJECT_NONE.
  EXPECT_EQ(f.Objects.size(), 10u);
  EXPECT_EQ(f.Objects[1].Type, OBJECT_ESCAPE);
  EXPECT_EQ(f.Objects[2].Type, OBJECT_ESCAPE);
  EXPECT_EQ(f.Objects[3].Type, OBJECT_ESCAPE);
  EXPECT_EQ(f.Objects[4].Type, OBJECT_NONE);
}

// False leads and pockets are wrong turns laid before the generator: the same
// stage with them asks more of the player, measured on its swipe graph, and
// still plays to its escape.
TEST_F(Stage_Plan_Test, LeadsAndPocketsDeepenTheWrongTurns) {
  struct Case {
    const char* line;
  } cases[] = {{"30 grid=14x14 exits=E seed=5 leads=2"}, {"30 grid=14x14 exits=E seed=5 pockets=1 pocket=50"},
               {"30 grid=22x18 cell=44 exits=MWE seed=8 leads=2 forks=2"}};
  for (const Case& c : cases) {
    // The twin keeps the grid, exits and seed, so a difference in depth comes from the leads,
    // forks and pockets alone.
    Stage_Plan deep = Plan(c.line), plain = deep;
    plain.Leads = plain.Forks = plain.Pockets = 0;
    Stage_Build a, b;
    ASSERT_TRUE(Build_Planned_Stage(grid_, plain, a)) << a.Error;
    ASSERT_TRUE(Build_Planned_Stage(grid_, deep, b)) << c.line << ": " << b.Error;
    EXPECT_TRUE(b.Check.Ok()) << c.line << ": " << b.Check.Fault;
    EXPECT_GT(b.Measure.Deepest_Dead_End, a.Measure.Deepest_Dead_End) << c.line;
  }
}

TEST_F(Stage_Plan_Test, TheSameLineMakesTheSameBytes) {
  Stage_Plan p = Plan("5 grid=24x20 cell=44 shape=holes:4 exits=MWME seed=41");
  auto first = Make(p);
  // A smaller maze with another seed changes what the grid holds. The next build matches the first
  // only if nothing carries over between builds.
  Make(Plan("5 grid=9x9 exits=E seed=2"));  // something else in between
  EXPECT_EQ(Make(p), first);
  p.Seed = 42;
  EXPECT_NE(Make(p).first, first.first);
}

// The committed pack is what the committed plan makes: any change to the
// generator or the plan shows here until the stages are made again.
TEST_F(Stage_Plan_Test, CommittedStagesAreWhatThePlanMakes) {
  std::string source = Source_Dir();
  // An unset variable gives an empty string, and the paths below would then start at the file
  // system's root.
  ASSERT_FALSE(source.empty());
  std::string text = Read_Bytes(source + "/tools/stagegen/plan.txt");
  std::vector<Stage_Plan> plans;
  std::string error;
  ASSERT_TRUE(Parse_Stage_Plan(text, plans, error)) << error;
  for (int stage : {1, 41, 101, 254, 400}) {
    const Stage_Plan* p = nullptr;
    // The parser refuses a stage number given twice, so at most one plan matches. The pointer is
    // into plans, which must not change while it is used.
    for (const Stage_Plan& q : plans)
      if (q.Stage == stage) p = &q;
    ASSERT_NE(p, nullptr) << stage;
    auto made = Make(*p);
    char name[64];
    // %02d pads to two digits but doesn't cut: stage 1 reads Maze_01.txt and stage 101 reads
    // Maze_101.txt.
    std::snprintf(name, sizeof name, "/assets/stages/Maze_%02d.txt", stage);
    EXPECT_EQ(made.first, Read_Bytes(source + name)) << "stage " << stage;
    std::snprintf(name, sizeof name, "/assets/stages/Maze_%02d_Color.txt", stage);
    EXPECT_EQ(made.second, Read_Bytes(source + name)) << "stage " << stage;
  }
}

}  // namespace
