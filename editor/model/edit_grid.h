// The grid the editor edits, without the screen: the cells with their marks
// and paint, the wall lines two neighbours share, the ten object slots, the
// edits the tools make on them, and the automatic maze generator
// (edit_auto.cpp). Plain C++: what a screen shows of a record it learns
// through Edit_Grid_View as the record changes; every record also keeps what
// the screen would show (visible, opacity) as plain fields, so the grid runs
// the same with no screen at all.
//
//   Edit_Grid grid;
//   grid.Build(header);                        // the header's grid, empty
//   grid.Mark_Excluded(cell) / Draw_Road(cells) / Mark_Joined(cell);
//   grid.Run_Auto();                           // the generator to the end
//   grid.Place_Entrance(cell); grid.Place_Exit(1, cell, OBJECT_ESCAPE);
//   grid.Stage_Bytes(header, maze, color);     // the two files
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/model/edit_stage.h"

constexpr uint8_t kNoAutoDirection = 255;
constexpr uint8_t kLineOpacityOn = 255;
constexpr uint8_t kLineOpacityOff = 50;

struct Line_Info;
class Block_Info;

// What shows the grid, told of each change of a record as it is made.
class Edit_Grid_View {
 public:
  virtual ~Edit_Grid_View() = default;
  // A wall went on or off (its Opacity says how it shows).
  virtual void Line_Changed(const Line_Info& line) = 0;
  // A cell's paint changed.
  virtual void Fill_Changed(const Block_Info& cell) = 0;
  // A cell's state changed by a marking tool.
  virtual void Mark_Changed(const Block_Info& cell) = 0;
  // An object slot after a placing: `shown` when its marker stands on a cell of the grid.
  virtual void Object_Changed(int slot, bool shown) = 0;
};

// One wall line, shared by the two cells on either side of it.
struct Line_Info {
  // On, Made, Visible and Opacity are four bytes in a row (the generator settles them as one word).
  uint8_t On = 0;         // 1 wall, 0 open
  bool Made = false;      // built by Edit_Grid::Build at least once
  bool Visible = false;
  uint8_t Opacity = kLineOpacityOff;
  Edit_Grid_View* View = nullptr;

  // Stores `on` and shows it: opacity 255 for a wall, 50 otherwise.
  void Set_On(uint8_t on) {
    On = on;
    Opacity = on == 1 ? kLineOpacityOn : kLineOpacityOff;
    if (View) View->Line_Changed(*this);
  }
};

// One cell of the grid.
class Block_Info {
 public:
  Line_Info* Line[4] = {};     // walls in direction order: top, bottom, left, right
  uint8_t State = BLOCK_FREE;
  int s_Block_Index = 0;
  int X = 0;                   // column
  int Y = 0;                   // row
  uint8_t Auto_Direction = kNoAutoDirection;
  uint8_t Fill = 0;            // 1: drawn as a solid square in the game (the colour file)
  bool Made = false;           // built by Edit_Grid::Build at least once
  bool Visible = false;
  Edit_Grid_View* View = nullptr;

  // Toggles one wall: On becomes 1 unless it was 1, else 0.
  void Line_Change(int wall);
  // Sets one wall.
  void Line_Change(int wall, unsigned char on);
  void Set_Fill(unsigned char fill) {
    Fill = fill;
    if (View) View->Fill_Changed(*this);
  }
  unsigned char Get_Fill() const { return Fill; }
};

// One object slot: 0 the entrance, 1 to 9 the exits.
struct Object_Info {
  uint8_t Type = OBJECT_NONE;  // 0 none, 1 entrance, 2 escape, 3 move, 4 warp
  int Block = -1;              // cell it stands on; -1 = not placed
  engine::Vec2 Camera_Pos;     // entrance: the start view; exit: the view taken on arrival
  int Warp_Block = 0;          // a warp's destination cell
  bool Made = false;           // its marker exists
  bool Visible = false;

  void Reset();
};

class Edit_Grid {
 public:
  // Result of Maze_Auto and Run_Auto when the grid cannot be generated.
  static constexpr int kAutoRefused = -1;
  // Why the last Run_Auto was refused.
  enum Auto_Refusal { AUTO_DONE, AUTO_NO_CELL, AUTO_NOTHING_JOINED, AUTO_UNREACHED };

  Edit_Grid();
  Edit_Grid(const Edit_Grid&) = delete;
  Edit_Grid& operator=(const Edit_Grid&) = delete;

  // Where changes are shown from now on (null: nowhere).
  void Set_View(Edit_Grid_View* view);
  Edit_Grid_View* Get_View() const { return View; }

  // --- The grid ---
  // Builds the records of the header's grid: each cell's column, row and
  // walls, visible; every record beyond it hidden. Marks, walls, paint and
  // objects stay as they are. A header beyond the capacities builds an empty
  // grid, with a log line; false then.
  bool Build(const Map_Info& header);
  // Hides and clears every built cell, line and object; Fill stays.
  void Reset();
  // Unpaints every cell.
  void Clear_Fills();
  // The object slots as a new stage has them: an unplaced entrance and nine unplaced escapes.
  void Setup_Objects();
  int Get_Block_Total() const { return Block_Total; }
  int Get_Line_Total() const { return Line_Total; }
  int Get_Cols() const { return Cols; }
  int Get_Rows() const { return Rows; }
  Block_Info* Get_Block_Info(int index);
  const Block_Info* Get_Block_Info(int index) const;
  Line_Info* Get_Line_Info(int index);
  Object_Info* Get_Object_Info(int slot);
  const Object_Info* Get_Object_Info(int slot) const;
  int Index_Of(const Line_Info& line) const { return static_cast<int>(&line - Lines.data()); }
  int Index_Of(const Block_Info& cell) const { return static_cast<int>(&cell - Blocks.data()); }
  // The neighbour in direction d inside the built grid, or null.
  Block_Info* Get_Direction_Block(Block_Info* cell, int direction);
  // The line of a wall of the cell at (column, row) of the built grid (Edit_Wall_Line).
  int Wall_Line(int column, int row, int wall) const { return Edit_Wall_Line(Cols, Rows, column, row, wall); }
  // Whether the grid holds anything drawn: a wall, a marked or painted cell, a placed object.
  bool Has_Drawing() const;

  // --- The tools' edits ---
  // "블록 사용": the generator never enters the cell; saved as its flag.
  void Mark_Excluded(int cell);
  // "길 사용": the cell already belongs to the maze; generator walks end there.
  void Mark_Joined(int cell);
  void Mark_Free(int cell);
  // "탈출 길": one drag through `cells` in order: the first cell is walled on
  // all sides, each next one on all sides but the one facing the cell before
  // (by column, then by row), so a drag through neighbours leaves one corridor.
  void Draw_Road(const std::vector<int>& cells);
  // Places the entrance (slot 0, type 1) and sets its start view.
  void Place_Entrance(int cell, engine::Vec2 camera = engine::Vec2());
  // Places exit `slot` (1 to 9) of `type` (2 escape, 3 move, 4 warp).
  void Place_Exit(int slot, int cell, int type, engine::Vec2 camera = engine::Vec2(), int warp_block = 0);
  // Which objects stand on cells of the grid: those are Visible; the view learns of every slot.
  void Show_Objects();

  // --- The stage as a value, and as its two files ---
  // The stage with `header` (the one the settings hold).
  Edit_Stage Take(const Map_Info& header) const;
  // The records of `s` into the built grid, as far as both reach (no view is told).
  void Apply(const Edit_Stage& s);
  // The bytes of the maze file and the colour file of the grid under `header`.
  void Stage_Bytes(const Map_Info& header, std::vector<uint8_t>& maze, std::vector<uint8_t>& color) const;

  // --- Automatic maze generation ---
  // Grows one branch: 1 carved, 0 no free cell left, kAutoRefused when the grid
  // has no cell or the walk's start can reach no joined cell (nothing changes).
  int Maze_Auto();
  // A cell of `state`, scanning on from a random cell; null when there is none.
  Block_Info* Get_Random_Block(unsigned char state);
  void Reset_Auto_Direction();
  // "자동": Maze_Auto until no free cell is left. A grid with no cell, or with
  // a free cell that can reach no joined cell, is refused before anything is
  // carved. The branches carved, or kAutoRefused.
  int Run_Auto();
  // Branches carved by the last Run_Auto; kAutoRefused when it was refused.
  int Get_Auto_Branches() const { return Auto_Branches; }
  Auto_Refusal Get_Auto_Refusal() const { return Refusal; }
  // A free cell that reaches no joined cell, from the last refusal that found one.
  int Get_Auto_Unreached() const { return Auto_Unreached; }

  // The records, of fixed capacities; the first Block_Total cells and
  // Line_Total lines are the grid's. A load writes them and the totals
  // straight from a file, then builds.
  std::vector<Block_Info> Blocks;
  std::vector<Line_Info> Lines;
  std::vector<Object_Info> Objects;
  int Block_Total = 0;
  int Line_Total = 0;
  int Cols = 0;  // the grid Build built (the header may change since)
  int Rows = 0;

 private:
  void Link_Lines();
  // Whether a joined cell can be reached from `start` through non-excluded
  // cells, on the tables of Auto_Prepare.
  bool Reaches_Joined(int start);
  // The same for every free cell at once.
  bool Every_Free_Cell_Reaches_Joined();
  // Whether the generator can run: the grid has cells and is the built one; logs why not.
  bool Auto_Grid_Ready(const char* who);
  // A generator run: each cell's state and the steps a walk may take from it
  // (walls ignored; the border and excluded cells left out), and the set of
  // free cells, built once; every Auto_Direction back to 255.
  void Auto_Prepare();
  // Get_Random_Block(BLOCK_FREE) on the set of free cells.
  int Random_Free_Cell();
  void Walk(int first);
  // The direction the walk last left `cell` in.
  int Auto_Way(int cell) const;
  // Takes a cell out of the set of free cells.
  void Take_Free(int cell);
  void Carve(int first);
  // Walls of the cells joined before a run: closed on the border, towards
  // excluded cells and where a passage among them would close a loop.
  void Close_Joined();
  int Tree_Root(int cell);
  void Mark_Branch(int first);
  // The states of the run's cells, and every wall where carving the marked
  // branches one by one would leave it.
  void Settle_Walls();

  Edit_Grid_View* View = nullptr;

  int Auto_Branches = 0;
  Auto_Refusal Refusal = AUTO_DONE;
  int Auto_Unreached = -1;  // a free cell that reaches no joined cell, from the last check
  // Breadth-first scratch for the generator's reachability checks.
  std::vector<int> Seen_Mark;
  int Seen_Stamp = 0;
  std::vector<int> Queue;
  // Generator tables of the current run.
  std::vector<uint8_t> Auto_Steps;      // a cell: bit d set when a walk may step in direction d
  std::vector<uint64_t> Auto_Free;      // one bit a free cell, and an empty word after them
  uint32_t Auto_Words = 0;              // one bit a word of Auto_Free with a free cell
  std::vector<uint8_t> Auto_State;      // the cells' State, kept beside them for the walk
  std::vector<int16_t> Auto_Next;       // the cell the walk last left each cell for, or -1
  int Auto_Excluded = 0;                // cells of each state when the run began
  int Auto_Joined = 0;
  // A cell's mark in a run of "자동": not carved, carved, or carved last in its branch.
  static constexpr uint8_t kNotCarved = 0, kCarved = 1, kCarvedLast = 3;
  std::vector<uint8_t> Auto_Carved;
  std::vector<int16_t> Auto_Parent;     // union-find of the joined cells' trees (Close_Joined)
  std::vector<uint8_t> Auto_Scratch;    // four bytes a cell for Auto_Prepare and Settle_Walls
};
