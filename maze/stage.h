// The play controller of one stage: the model (cells and objects read from
// the stage files), the sprites built from it, the stage's own camera, the
// state machine from the opening to the result, the swipe input, the hint
// search and the character.
//
// The stage scene holds a Stage by value and drives it:
//   stage.Init_Stage(this, this);            while the scene is built (it is a Stage_Host)
//   stage.Create_Maze();                     once the scene is on screen
//   stage.Process(dt, frame_dt);             every frame (the clock's step, the engine's)
//   stage.Touch_Down(p) / Touch_Move(p) / Touch_Up(p)   while no popup is open
//   if (stage.Get_State() == STAGE_PLAY) ...  pause and hint only in play
//   if (stage.Item_Use()) spend the jewel     the hint (false: no way shown)
// The maze's nodes live in Maze_Layer, a child of the scene node; action
// callbacks point back at this object, so it must live as long as that layer
// runs (the scene owns both).
#pragma once

#include <vector>

#include "app/globals.h"
#include "engine/camera.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "maze/maze_character.h"
#include "maze/model/hint_search.h"
#include "maze/model/maze_cells.h"
#include "maze/model/maze_grid.h"
#include "maze/model/stage_layout.h"
#include "maze/model/stage_play.h"
#include "maze/model/way_info.h"
#include "maze/stage_host.h"

constexpr int kObjectSlots = 10;          // exit sprites by object index
constexpr int kWallTagBase = 100;         // wall strip w has tag 100 + w
constexpr float kSwipeThreshold = 10.0f;  // design units along either axis

class Stage : public engine::Layer {
 public:
  Stage();
  ~Stage() override;

  // --- Construction ---
  // Keeps the host, makes Maze_Layer in `scene`, the marker and the character.
  void Init_Stage(engine::Node* scene, Stage_Host* host);
  // Reads stage Get_Stage_Select() from the resources and builds it. A stage
  // that cannot be read builds nothing but still reaches play, empty.
  // False when the stage files could not be read.
  bool Create_Maze();
  // The visual half over a model already installed (Set_Model and the header
  // in G.Info): cell arrows, exits, walls, fills from `colors`, then the
  // camera and the wall reveal that opens the stage.
  void Build_Maze(const std::vector<int>& colors);

  // --- Model ---
  // Replaces the model (the stage reader and tests fill it) under the header
  // G.Info holds. Objects keep the cells they stand on from here on; only
  // their types change in play.
  void Set_Model(std::vector<Maze_Block> blocks, std::vector<Maze_Object> objects);
  // The grid being played, its header brought in line with G.Info's first.
  Maze_Grid& Get_Grid() {
    Grid.Set_Header(*G.Info.Get_MAP_INFO());
    return Grid;
  }
  // The cell record, or null when the index is outside the grid (negative included).
  Maze_Block* Get_MAZE_BLOCK(int index) { return Grid.Get_Block(index); }
  int Get_MAZE_BLOCK_Total() const { return Grid.Get_Block_Total(); }
  Maze_Object* Get_MAZE_OBJECT(int index) { return Grid.Get_Object(index); }
  int Get_MAZE_OBJECT_Total() const { return Grid.Get_Object_Total(); }
  // The first exit (Type above 1) standing on this cell, or null.
  Maze_Object* Find_MAZE_OBJECT(int block) { return Grid.Find_Object(block); }
  Maze_Object* Exit_On_Block(int block) { return Grid.Exit_On_Block(block); }
  // The grid's walk map (see Maze_Grid); null when the cells do not fill the grid.
  const uint16_t* Get_Walk_Map() { return Get_Grid().Get_Walk_Map(); }
  // After editing the walls or the objects' cells of the model in place.
  void Refresh_Walk_Map() { Get_Grid().Refresh_Walk_Map(); }
  const int32_t* Get_Walk_Steps() const { return Grid.Get_Walk_Steps(); }
  // The sprites drawn for cell `index`: its arrow, and its fill square (only
  // for cells of the colour file); null before the maze is built.
  engine::Sprite* Get_Cell_Arrow(int index) const;
  engine::Sprite* Get_Cell_Fill(int index) const;

  // A cell's centre in maze space: where its arrow sprite stands.
  engine::Vec2 Get_Block_Center(int index) const;
  // The middle of the maze, where a turned view turns it about.
  engine::Vec2 Maze_Centre() const;

  // --- State machine ---
  void Set_State(int state);
  int Get_State() const { return Play.Get_State(); }
  // The state machine, the clock and the stars of this stage.
  const Stage_Play& Get_Play() const { return Play; }
  // One frame: `dt` from the game's clock, `frame_dt` the engine's step that
  // the animations, and so the opening, run on.
  void Process(float dt, float frame_dt);
  void Process(float dt) { Process(dt, dt); }
  // The view origin; a turned stage keeps its one turned view whatever is given.
  void Set_Camera_Pos(const engine::Vec2& position);
  engine::Vec2 Get_Camera_Pos() const { return {Camera_Position.x, Camera_Position.y}; }
  // The controller's half of a warp: 0 moves the view, 1 ends the warp.
  void Set_Warp(int phase);
  float Get_Stage_Clock() const { return Play.Get_Clock(); }
  int Get_Target_Time() const { return Play.Get_Target_Time(); }

  void Callback_Sound_Block(engine::Node* sender);
  void Callback_Sound_Maze(engine::Node* sender);

  // --- Swipes (points in the stage scene's world coordinates) ---
  // A tap or a key during the opening tour skips to play.
  void Skip_Preview();
  // True when this stage was opened as a retry of the one just played, whose tour is then skipped.
  bool Get_Retry_Opening() const { return Retry_Opening; }
  void Touch_Down(const engine::Vec2& point);
  void Touch_Move(const engine::Vec2& point);
  void Touch_Up(const engine::Vec2& point);
  // Swipes that have sent the character on a run since the stage was built.
  int Get_Swipe_Count() const { return Swipe_Count; }
  // The direction of a swipe at `bearing` degrees (0 up, 90 right) in an
  // upright or a turned stage.
  static int Swipe_Direction(float bearing, bool turned);

  // --- Hint ---
  // The hint from the character's position. True when a way to an exit is on
  // show; false when none was found: nothing is shown, the controller is back
  // in play and the caller should not charge for it.
  bool Item_Use();
  // Searches from the cell under (x, y) and shows the way to an exit.
  bool Find_Way(float x, float y);
  // The search alone, nothing shown: grows the tree below Get_Way_Root() from
  // cell `start` and marks the nodes that lead to an exit. True when one does.
  bool Search_Way(int start);
  // Walks and draws one corridor segment of the hint from `block`.
  void Make_Way(int block, int direction);
  // The trail is drawn in: play goes on with the trail kept (after the view,
  // when it followed the trail, has come back), as the state machine says.
  void Hint_Drawn_In();
  void Hint_Over();
  void Callback_SPR(engine::Node* sender);
  // The trail stays drawn after the hint, dimmed where the character has
  // walked, until a run leaves it, an exit is reached or its last cell is.
  bool Get_Hint_Trail_Shown() const { return Trail.Shown(); }
  // Whether an arrow of the kept trail is drawn on cell `block`.
  bool Hint_Trail_Holds(int block) const { return Trail.Holds(block); }
  bool Hint_Trail_Walked(int block) const { return Trail.Walked(block); }
  // A run starts from `block` in `direction`: the trail goes unless the run follows it.
  void Hint_Run(int block, int direction);
  // The character is on `block`: a trail cell there is dimmed; the last one ends the trail.
  void Hint_Walked(int block);
  void Clear_Hint_Trail();
  // While the hint is drawn in on a maze that runs past the view, the view
  // follows the trail; true from the start of the drawing until it is back.
  bool Get_Hint_View_Follows() const { return Hint_Follow; }
  Way_Info& Get_Way_Root() { return Hint.Get_Root(); }
  // Where the search tree's nodes are kept between hints.
  Way_Info_Pool* Get_Way_Pool() { return Hint.Get_Pool(); }
  // Corridor segments and cells of the way the last hint showed.
  int Get_Road_Count() const { return Hint.Get_Segments(); }
  int Get_Road_Total() const { return static_cast<int>(Hint.Get_Route().size()); }
  // Cell `index` of that way (its record, its number), or null / -1.
  Maze_Block* Get_Road_List(int index);
  int Get_Road_Block(int index) const;

  // --- Parts, for the scene and tests ---
  Maze_Character& Get_Character() { return Character; }
  engine::Layer* Get_Maze_Layer() const { return Maze_Layer; }
  engine::Camera* Get_Stage_Camera() const { return Stage_Camera; }
  engine::Sprite* Get_Marker() const { return Marker; }
  engine::Sprite* Get_Object_SPR(int slot) const;
  int Get_Wall_Count() const { return Wall_Count; }
  engine::Sprite* Get_Wall_SPR(int number) const;
  // The last move or warp exit, where the opening's tour starts; 0 when none.
  int Get_Last_Exit_Index() const { return Play.Get_Opening().Get_Last_Exit(); }
  const engine::Rect& Get_View_Rect() const { return View_Rect; }
  // The edges of the play view (the design area below the top bar) that the
  // maze runs past with the view where it is now: bit d for direction d (up,
  // down, left, right). 0 for a turned view and before the maze is built.
  int Edges_Past_View() const;
  // The scale exit pictures and the character are shown at (cell width / 100).
  float Get_Display_Scale() const;

 private:
  void Build_Cell_Arrows(float bw, float bh, float x0, float y0);
  static Walk_Geometry Walk_Geometry_Of(const Map_Info& m);
  void Build_Objects();
  void Build_Walls(float x0, float y0);
  void Build_Fills(const std::vector<int>& colors, float bw);
  void Build_Camera();
  // Starts the walls' fades and sounds; returns how long the reveal takes.
  float Start_Wall_Reveal();
  void Begin_Opening(float reveal_seconds);
  engine::Sprite* Add_Wall_Strip(const Wall_Strip& wall);
  // What the opening's last step told: the exits, the view's tour, the character.
  void Take_Opening_Cues();
  void Grow_Exit(const Opening_Cue& cue);
  void Glide_Tour(const Opening_Cue& cue);
  void Show_Every_Exit(const engine::Vec2& view);
  void Begin_Play(const engine::Vec2& view);
  void End_Used_Exit();
  void Enter_Result();

  void Show_Road_Cell(int block, int arrow);
  void Hide_Trail_Arrows();
  bool In_Play_View(const engine::Vec2& point, const engine::Vec2& origin, float margin) const;
  void Hint_Follow_Step(float dt);
  // What the state machine's last step told: the view's animations and sounds.
  void Take_Play_Events();

  Stage_Host* Host = nullptr;
  engine::Layer* Maze_Layer = nullptr;
  engine::Rect View_Rect;
  Stage_Play Play;
  Maze_Grid Grid;
  // The sprites of each cell, beside the grid's cells.
  struct Cell_Sprites {
    engine::Sprite* Fill = nullptr;   // fill square, only for cells of the colour file
    engine::Sprite* Arrow = nullptr;  // arrow sprite at the cell centre
  };
  std::vector<Cell_Sprites> Cell_SPR;
  int Wall_Count = 0;
  std::vector<engine::Sprite*> Wall_SPR;
  std::vector<Wall_Strip> Wall_Strips;  // what Wall_SPR draws, in its order
  Maze_Character Character;
  engine::Vec2 Touch_Start[2];
  bool Touch_Armed = false;
  int Swipe_Count = 0;
  engine::Sprite* Object_SPR[kObjectSlots] = {};
  engine::Camera* Stage_Camera = nullptr;
  engine::Vec3 Camera_Position;
  engine::Vec3 Next_Camera_Pos;
  bool Retry_Opening = false;  // the stage is played again at once: no tour
  engine::Sprite* Marker = nullptr;
  Hint_Search Hint;
  Hint_Trail Trail;
  float Road_Delay = 0.05f;  // seconds between two arrows as the trail is drawn in
  bool Hint_Follow = false;
  bool Hint_Returning = false;
  float Hint_Elapsed = 0;
  engine::Vec2 Hint_Home;  // the view the hint was taken in
};
