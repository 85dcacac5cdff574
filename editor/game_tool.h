// The stage editor: the screen over the grid being edited (editor/model/edit_grid.h),
// saving and loading the two stage files, undo and redo, the checks shown on
// the grid.
//
// The editor edits the Map_Info held in G.Info in place. It runs with no
// screen as well: the grid's records keep what the screen would show, and
// sprites exist only on a screen, built over the model through the Layout_*
// hooks and kept up as the records change (Edit_Grid_View).
//
// A headless session, as the stage tool drives it:
//   auto tool = Game_Tool::create();
//   tool->Set_Stage(7);                      // loads "Maze/Maze_07.txt" if there is one
//   *G.Info.Get_MAP_INFO() = header;         // the settings popup
//   tool->Reset_Map(); tool->Create_Maze();
//   tool->Mark_Excluded(cell) / Draw_Road(cells) / Mark_Joined(cell)
//   tool->Callback_Auto(nullptr);            // the generator to the end
//   tool->Place_Entrance(cell); tool->Place_Exit(1, cell, OBJECT_ESCAPE);
//   tool->Save();
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_text.h"
#include "editor/model/edit_grid.h"
#include "editor/model/edit_history.h"
#include "editor/model/edit_stage.h"
#include "editor/popup_ask.h"
#include "editor/popup_make_object.h"
#include "editor/popup_make_stage.h"
#include "editor/popup_stage_select.h"
#include "engine/node.h"
#include "engine/types.h"
#include "maze/model/maze_cells.h"
#include "maze/stage_file.h"

namespace engine {
class Camera;
class Label;
class Menu;
class MenuItem;
class MenuItemSprite;
class Sprite;
class Touch;
enum class KeyCode;
}  // namespace engine

class Game_Tool : public engine::Layer, private Edit_Grid_View {
 public:
  // Fixed capacities: the largest grid the settings accept and its largest line count.
  static constexpr int kBlockCapacity = kEditBlockCapacity;
  static constexpr int kLineCapacity = kEditLineCapacity;
  static constexpr int kObjectCapacity = kEditObjects;
  static constexpr int kSavedObjects = 10;
  static constexpr int kStages = 400;
  // Result of Maze_Auto when the grid cannot be generated (see there).
  static constexpr int kAutoRefused = Edit_Grid::kAutoRefused;

  Game_Tool();
  ~Game_Tool() override;

  // The editor's model with no screen: object slots set up, the grid built
  // from the header G.Info holds, the info text written.
  static std::unique_ptr<Game_Tool> create();
  // The editor's screen as the only child of a new scene: the only way in.
  static std::unique_ptr<engine::Scene> createScene();
  // The screen layer (null when it cannot be built).
  static std::unique_ptr<Game_Tool> createScreen();
  bool init();
  void onEnterTransitionDidFinish() override;

  // --- Grid (records) ---
  // Builds or rebuilds the grid from the current Map_Info. A header beyond the
  // capacities builds an empty grid, with a log line.
  void Create_Maze();
  // Hides and clears every laid-out cell, line and object; Fill stays.
  void Reset_Map();
  // Unpaints every cell.
  void Clear_Fills() { Grid.Clear_Fills(); }
  // Builds the grid of the header's new size keeping every cell, wall, mark,
  // paint and object that is still inside it (the settings popup's "적용").
  void Resize_Grid();
  // Whether the grid holds anything drawn: a wall, a marked or painted cell, a placed object.
  bool Has_Drawing() const { return Grid.Has_Drawing(); }
  // The neighbour in direction d inside the current grid, or null.
  Block_Info* Get_Direction_Block(Block_Info* cell, int direction) { return Grid.Get_Direction_Block(cell, direction); }
  Block_Info* Get_Block_Info(int index) { return Grid.Get_Block_Info(index); }
  Line_Info* Get_Line_Info(int index) { return Grid.Get_Line_Info(index); }
  Object_Info* Get_OBJECT_INFO(int slot) { return Grid.Get_Object_Info(slot); }
  // The grid being edited, the model under this screen.
  Edit_Grid& Get_Grid() { return Grid; }
  const Edit_Grid& Get_Grid() const { return Grid; }
  // The sprites of a cell, a line and an object's marker; null without a screen or before they are laid out.
  engine::Sprite* Get_Cell_Sprite(int index) const;
  engine::Sprite* Get_Line_Sprite(int index) const;
  engine::Sprite* Get_Object_Sprite(int slot) const;
  int Get_Block_Total() const { return Grid.Block_Total; }
  // The line of a wall of the cell at (column, row) in the built grid, as the
  // stage file numbers them: the vertical lines row by row (Cols + 1 a row),
  // then the horizontal lines column by column (Rows + 1 a column). Column
  // Cols and row Rows name the lines on the far edges.
  int Wall_Line(int column, int row, int wall) const { return Grid.Wall_Line(column, row, wall); }
  int Get_Line_Total() const { return Grid.Line_Total; }
  int Get_Block_SET_Total() const { return m_BLOCK_SET_Total; }
  float Get_Block_Width() const { return Block_Width; }
  float Get_Block_Height() const { return Block_Height; }
  engine::Vec2 Get_Maze_Center() const { return Maze_Center; }
  float Get_Maze_Left() const { return Maze_Left; }
  float Get_Maze_Top() const { return Maze_Top; }
  // The centre of a cell in the editor's grid space.
  engine::Vec2 Get_Block_Position(int column, int row) const;

  // --- The editing tools' effects on the model (the touch tools call these) ---
  // "블록 사용": the generator never enters the cell; saved as its flag.
  void Mark_Excluded(int cell) { Grid.Mark_Excluded(cell); }
  // "길 사용": the cell already belongs to the maze; generator walks end there.
  void Mark_Joined(int cell) { Grid.Mark_Joined(cell); }
  void Mark_Free(int cell) { Grid.Mark_Free(cell); }
  // "탈출 길": one drag through `cells` in order: the first cell is walled on
  // all sides, each next one on all sides but the one facing the cell before
  // (by column, then by row), so a drag through neighbours leaves one corridor.
  void Draw_Road(const std::vector<int>& cells) { Grid.Draw_Road(cells); }
  // Places the entrance (slot 0, type 1) and sets its start view.
  void Place_Entrance(int cell, engine::Vec2 camera = engine::Vec2()) { Grid.Place_Entrance(cell, camera); }
  // Places exit `slot` (1 to 9) of `type` (2 escape, 3 move, 4 warp).
  void Place_Exit(int slot, int cell, int type, engine::Vec2 camera = engine::Vec2(), int warp_block = 0) {
    Grid.Place_Exit(slot, cell, type, camera, warp_block);
  }

  // --- Screen parts of the model ---
  // Stores the stage number, resets the grid, loads the stage's files and rebuilds.
  void Set_Stage(int stage);
  int Get_Stage() const { return Stage_Number; }
  // Writes the header summary into the info text; shows the rotation button
  // when Rotation is 1 (never hides it). The argument is not used.
  void Refresh(bool unused);
  const std::string& Get_Info_Text() const { return Info_Text; }
  const std::string& Get_Stage_Text() const { return Stage_Text; }
  bool Get_Rotation_Button_Visible() const { return Rotation_Button_Visible; }

  // --- Screen: buttons and tool modes ---
  // Tags of the main menu's items; the object buttons are 14 to 23 (slot + 14).
  enum Item_Tag {
    TAG_SET = 0, TAG_ENTRANCE = 1, TAG_EXIT = 2, TAG_BLOCK = 3, TAG_ROAD = 4, TAG_AUTO = 5, TAG_BOX = 6,
    TAG_LINE = 7, TAG_BOX_REVERSE = 8, TAG_SAVE = 9, TAG_LOAD = 10, TAG_BACK = 11, TAG_COLOR = 12,
    TAG_ROTATION = 13, TAG_OBJECT = 14
  };
  static constexpr int kTaggedItems = 24;
  // Tool modes (Run_Select) besides the button tags they share.
  static constexpr int MODE_NONE = -1;
  // The second press of "나가기" must come within this many seconds.
  static constexpr float kExitWindow = 0.5f;

  // Enables or disables the editor's buttons and touches (the popups call it).
  void Set_Run(bool run);
  bool Get_Run() const { return Run; }
  // Enters a tool mode and shows the buttons it keeps (MODE_NONE: all of them).
  void Set_Run_Select(int mode);
  int Get_Run_Select() const { return Run_Select; }
  int Get_Select_Object() const { return Select_Object; }
  // The label under the exit camera button or the entrance's, and the marker's
  // picture, from an object slot's values; moves the view to its origin.
  void Reset_Object(int slot);
  // Null without a screen.
  engine::MenuItemSprite* Get_Item(int tag) const;
  engine::MenuItemSprite* Get_Confirm_Button() const { return Confirm_Button; }
  engine::MenuItemSprite* Get_Enterence_Camera_Button() const { return Enterence_Camera_Button; }
  engine::MenuItemSprite* Get_Exit_Camera_Button() const { return Exit_Camera_Button; }
  engine::Label* Get_Help_Label() const { return Help_Label; }
  engine::Label* Get_Info_Label() const { return Info_Label; }
  engine::Label* Get_Stage_Label() const { return Stage_Label; }
  engine::Sprite* Get_Exit_Banner() const { return Exit_Banner; }
  engine::Node* Get_Edit_Layer() const { return Edit_Layer; }
  engine::Menu* Get_Main_Menu() const { return Main_Menu; }
  // The text of a button's label (its child with tag 1), or "".
  static std::string Item_Text(const engine::Node* item);
  static void Set_Item_Text(engine::Node* item, const std::string& text);
  Popup_Make_Stage& Get_Popup_Make_Stage() { return Make_Stage; }
  Popup_Make_Object& Get_Popup_Make_Object() { return Make_Object; }
  Popup_Stage_Select& Get_Popup_Stage_Select() { return Stage_Select; }

  void Callback_Set(engine::Node* sender);
  void Callback_Enterence(engine::Node* sender);
  void Callback_Exit(engine::Node* sender);
  void Callback_Block(engine::Node* sender);
  void Callback_Road(engine::Node* sender);
  void Callback_Box(engine::Node* sender);
  void Callback_Line(engine::Node* sender);
  void Callback_Box_Reverse(engine::Node* sender);
  void Callback_Load(engine::Node* sender);
  void Callback_Back(engine::Node* sender);
  void Callback_Color(engine::Node* sender);
  void Callback_Rotation(engine::Node* sender);
  void Callback_Object(engine::Node* sender);
  void Callback_Confirm(engine::Node* sender);
  void Callback_Enterence_Set(engine::Node* sender);
  void Callback_Exit_Set(engine::Node* sender);
  // "위치 기록" (beside the camera button of the entrance or the chosen exit).
  void Callback_Record(engine::Node* sender);
  engine::MenuItemSprite* Get_Record_Button() const { return Record_Button; }
  engine::MenuItemSprite* Get_Undo_Button() const { return Undo_Button; }
  engine::MenuItemSprite* Get_Redo_Button() const { return Redo_Button; }
  engine::MenuItemSprite* Get_Save_As_Button() const { return Save_As_Button; }
  void updateTime_Process(float dt);

  // --- Screen: touches (design units, y up), wheel and keys ---
  bool Touch_Down(const engine::Vec2& screen);
  void Touch_Move(const engine::Vec2& screen);
  void Touch_Up(const engine::Vec2& screen);
  // The mouse wheel: the chooser's list when it is up, else the view by whole cells.
  void Wheel(float dy);
  void Key_Released(engine::KeyCode key);
  void Key_Pressed(engine::KeyCode key);

  // --- Screen: camera ---
  // Snaps `origin` to whole cells (truncated towards zero) in place, keeps it
  // as the view origin and moves the camera there (unless the turned preview is up).
  void Set_Camera_Pos(engine::Vec2& origin);
  engine::Vec2 Get_Camera_Pos() const { return engine::Vec2(Camera_Pos.x, Camera_Pos.y); }
  engine::Camera* Get_Camera() const { return Editor_Camera; }
  bool Is_Turned_View() const { return Turned_View; }
  // Zoom: the grid drawn at `scale` about the maze's centre (1 = full size);
  // below 1 the whole maze is on screen and the view does not scroll.
  void Set_View_Scale(float scale);
  float Get_View_Scale() const { return View_Scale; }
  // The scale that shows the whole maze below the band (1 when it fits already).
  float Fit_Scale() const;
  // "전체 보기" / "원래 크기": between the whole maze and full size.
  void Callback_Zoom(engine::Node* sender);
  engine::MenuItemSprite* Get_Zoom_Button() const { return Zoom_Button; }
  // The node the grid's sprites hang from (the one zoom scales); null without a screen.
  engine::Node* Get_Grid_Layer() const { return Grid_Layer; }
  // The view origin the game opens the stage on, and the eye of the game's
  // turned view of it.
  engine::Vec2 Opening_View() const;
  engine::Vec2 Turned_Eye() const;
  // The camera flag of the editor's grid (user flag value 4).
  static constexpr unsigned short kEditCameraFlag = 4;

  // --- Files ("Maze/Maze_%02d.txt" and "Maze/Maze_%02d_Color.txt" under the storage folder) ---
  // Writes both files of the current stage number, each atomically, creating
  // the "Maze" folder when it is missing. Refuses a header whose grid is not
  // the built one (Create_Maze has not run since). The message box and the log
  // say whether it worked and, if not, why; false when a file was not written.
  bool Save();
  // 1 once the maze file has been read, 0 when it is missing or refused
  // (truncated, counts beyond the capacities or unlike the header's grid);
  // nothing changes then. A stage the "Maze" folder does not hold is read from
  // the game's resources, so a shipped stage opens for changing.
  int Load();
  // The two files' bytes as Save would write them now.
  void Stage_Bytes(std::vector<uint8_t>& maze, std::vector<uint8_t>& color) const;
  // Whether the stage differs from what was last loaded or saved.
  bool Is_Unsaved() const;
  // What the stage holds now counts as saved (after a load or a save).
  void Mark_Saved();
  // The stage label: "[스테이지 %d]", with " *" while there are unsaved changes.
  void Show_Stage_Label();
  // --- The pack's checks and the stage's measure, on screen ---
  // Runs stageinstall's checks on the stage as it would be saved; false with
  // the fault in words, its cells marked on the grid.
  bool Check_Now(std::string& fault);
  // "검사": the check, and a message box saying how it went.
  void Callback_Check(engine::Node* sender);
  const std::vector<int>& Get_Fault_Cells() const { return Fault_Cells; }
  bool Fault_Marked(int cell) const;
  // "난이도 ... 최단 클리어 ...": the measure of the stage as it would be saved.
  void Show_Measure();
  const std::string& Get_Measure_Text() const { return Measure_Text; }
  engine::MenuItemSprite* Get_Check_Button() const { return Check_Button; }

  // --- Share codes ---
  // The stage as one text code (its number and two files, compressed and checksummed).
  std::string Stage_Code() const;
  // Copies the code of a stage that passes the checks to the clipboard; false (and why, in a box) otherwise.
  bool Export_Code();
  // Opens a code as unsaved changes (after the question about unsaved work);
  // false, with the reason in a box, for a damaged code or one failing the pack's checks.
  bool Open_Code(const std::string& code);
  // "코드": copy this stage's code, or open the code on the clipboard.
  void Callback_Code(engine::Node* sender);
  engine::MenuItemSprite* Get_Code_Button() const { return Code_Button; }

  // --- Undo and redo: every edit is one step; at least kUndoSteps are kept ---
  static constexpr int kUndoSteps = Edit_History::kSteps;
  // An edit starts: the stage as it is now becomes the step to undo to, once
  // Edit_End finds that something changed. Nested starts keep the first.
  void Edit_Begin();
  void Edit_End();
  bool Undo();
  bool Redo();
  int Get_Undo_Steps() const { return History.Undo_Steps(); }
  int Get_Redo_Steps() const { return History.Redo_Steps(); }
  void Clear_History();
  void Callback_Undo(engine::Node* sender);
  void Callback_Redo(engine::Node* sender);

  // The reason of the last failed Save, "" after one that worked.
  const std::string& Get_Save_Fault() const { return Save_Fault; }
  // "저장": saves; a stage with no number yet opens the chooser for one.
  void Callback_Save(engine::Node* sender);
  // "다른 번호로": the chooser, to save the stage under another number.
  void Callback_Save_As(engine::Node* sender);
  // Saves under stage number `stage`, asking first when the folder holds it.
  // True once saved; false when it failed or waits for the answer.
  bool Save_As(int stage);
  // Loads stage `stage`, asking first when there are unsaved changes.
  void Open_Stage(int stage);
  // Runs `then` at once, or once the designer has answered the question
  // about unsaved changes with "저장" (and the save worked) or "저장 안 함".
  void Ask_Unsaved(std::function<void()> then);
  // Whether the "Maze" folder holds stage `stage`'s maze file.
  static bool Folder_Holds(int stage);
  Popup_Ask& Get_Popup_Ask() { return Ask; }

  // --- Automatic maze generation ---
  // Grows one branch: 1 carved, 0 no free cell left, kAutoRefused when the grid
  // has no cell or the walk's start can reach no joined cell (nothing changes).
  int Maze_Auto() { return Grid.Maze_Auto(); }
  // A cell of `state`, scanning on from a random cell; null when there is none.
  Block_Info* Get_Random_Block(unsigned char state) { return Grid.Get_Random_Block(state); }
  void Reset_Auto_Direction() { Grid.Reset_Auto_Direction(); }
  // "자동": Maze_Auto until no free cell is left. A grid with no cell, or with
  // a free cell that can reach no joined cell, is refused before anything is carved.
  void Callback_Auto(engine::Node* sender);
  void Run_Auto();
  // Branches carved by the last Callback_Auto; kAutoRefused when it was refused.
  int Get_Auto_Branches() const { return Grid.Get_Auto_Branches(); }

 private:
  // The screen's sprites of the model's records; nothing without a screen.
  void Layout_Block(Block_Info& cell);
  void Layout_Line(Line_Info& line, bool vertical, int column, int row);
  void Layout_Object(int slot);
  void Show_Object_Label(int slot);
  int Load_From(const std::string& maze_path, const std::string& color_path);

  // Screen building steps.
  void Build_Top_Band();
  void Build_Buttons();
  engine::MenuItemSprite* Add_Button(int tag, const char* text, float width, float height, float x, float y,
                                     void (Game_Tool::*callback)(engine::Node*), float font_size = 24);
  void Build_Camera();
  void Leave();
  void Build_Exit_Banner();
  void Build_Help_Label();
  void Show_Help(const char* text);
  void Enter_Mode(int mode);
  // Touch steps.
  bool Grid_Cell(engine::Vec2 grid, int& column, int& row) const;
  bool Inside_Maze(engine::Vec2 grid) const;
  void Toggle_Mark(int cell, uint8_t state);
  void Drag_Tool(int cell);
  void Drag_To(const engine::Vec2& screen);
  // The grid position under a screen point, through the view as it is shown
  // (scrolled, or turned for the preview).
  engine::Vec2 Screen_To_Grid(const engine::Vec2& screen) const;
  void Tap_Cell(int cell);
  void Line_Tool(engine::Vec2 grid);
  void Scroll_View(engine::Vec2 origin);
  void Record_View_Origin();
  void Exit_Camera_Text(int slot);
  void Look_At(const engine::Vec3& eye, const engine::Vec3& up);

  // The whole editable stage (the header G.Info holds, the built grid's records).
  Edit_Stage Take_Snapshot() const;
  // Rebuilds the grid of the stage's size and takes its records; the screen shows them.
  void Restore_Snapshot(const Edit_Stage& s);
  // The stage's records into the built grid, as far as both reach.
  void Apply_Records(const Edit_Stage& s);

  // The stage as the game's reader would take it from the bytes Save writes.
  bool Read_As_Game(Stage_File& file, std::string& fault) const;
  void Show_Fault_Cells();
  void Clear_Fault_Cells();

  void Setup_Objects();
  void Link_Lines();
  void Show_Objects() { Grid.Show_Objects(); }
  // What the grid's records look like on screen, as they change.
  void Line_Changed(const Line_Info& line) override;
  void Fill_Changed(const Block_Info& cell) override;
  void Mark_Changed(const Block_Info& cell) override;
  void Object_Changed(int slot, bool shown) override;
  // Line sprites take the opacity of their records (after the generator).
  void Show_Lines();

  Edit_Grid Grid;
  // The sprites of the grid's records, by index; null where none is laid out.
  std::vector<engine::Sprite*> Cell_Sprites, Line_Sprites, Object_Sprites;
  bool Any_Line_Sprite = false;     // some line of the grid has a sprite
  int m_BLOCK_SET_Total = 0;
  engine::Vec2 Maze_Center;
  float Maze_Left = 0;
  float Maze_Top = 0;
  float Block_Width = 0;
  float Block_Height = 0;

  // The screen; all null with the model alone.
  engine::Node* Edit_Layer = nullptr;
  engine::Label* Stage_Label = nullptr;
  engine::Label* Info_Label = nullptr;
  engine::Label* Help_Label = nullptr;
  engine::Menu* Main_Menu = nullptr;
  engine::MenuItemSprite* Items[kTaggedItems] = {};
  engine::MenuItemSprite* Confirm_Button = nullptr;
  engine::MenuItemSprite* Enterence_Camera_Button = nullptr;
  engine::MenuItemSprite* Exit_Camera_Button = nullptr;
  engine::MenuItemSprite* Record_Button = nullptr;
  engine::MenuItemSprite* Undo_Button = nullptr;
  engine::MenuItemSprite* Redo_Button = nullptr;
  engine::MenuItemSprite* Save_As_Button = nullptr;
  engine::MenuItemSprite* Check_Button = nullptr;
  engine::MenuItemSprite* Zoom_Button = nullptr;
  engine::MenuItemSprite* Code_Button = nullptr;
  engine::Node* Grid_Layer = nullptr;
  float View_Scale = 1;
  engine::Label* Measure_Label = nullptr;
  std::string Measure_Text;
  std::vector<int> Fault_Cells;
  std::vector<engine::Sprite*> Fault_Markers;
  bool Ctrl_Held = false;
  bool Shift_Held = false;
  engine::Sprite* Exit_Banner = nullptr;
  engine::Camera* Editor_Camera = nullptr;
  Popup_Make_Stage Make_Stage;
  Popup_Make_Object Make_Object;
  Popup_Stage_Select Stage_Select;
  Popup_Ask Ask;
  bool Run = true;
  bool Input_Enabled = false;
  int Run_Select = MODE_NONE;
  int Select_Object = -1;
  int Exit_Count = 0;
  float Exit_Timer = 0;
  // Touch tools.
  engine::Vec2 Touch_Start;
  engine::Vec2 Camera_Start;
  int Tap_Block = -1;
  int Drag_Start_Block = -1;
  int Drag_Block = -1;
  int Drag_Prev_Block = -1;
  engine::Vec2 Drag_Prev_Cell;
  // Camera: the view origin (z stays 0) and whether the turned preview is up.
  engine::Vec3 Camera_Pos;
  bool Turned_View = false;
  std::string Save_Fault;
  std::vector<uint8_t> Saved_Maze, Saved_Color;  // the files as last loaded or saved
  Edit_History History;
  int Stage_Number = 0;
  std::string Stage_Text;
  std::string Info_Text;
  bool Rotation_Button_Visible = false;
};
