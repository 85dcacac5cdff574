// The editor's camera: it draws only the grid, so the grid scrolls under the
// fixed buttons by whole cells, and it can show the turned view the game uses
// for a stage whose header asks for rotation.
#include <algorithm>
#include <cmath>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "maze/model/walk_view.h"

namespace {
constexpr float kEyeHeight = 1000;
constexpr float kTurnedUp = 0.707f;  // both parts of the turned camera's up vector
constexpr float kViewWidth = kWalkViewWidth, kViewHeight = kWalkViewHeight;  // the design area below the band
constexpr float kTurnAngle = -0.785398f;  // the game's turned view: the maze turned 45 degrees about its centre
const char* const kHelpRotation = "회전된 상태에서 맵 작업을 하면 안됩니다.\n회전 버튼은 상태를 확인하기 위함입니다.";

// A thousandth of a cell: an origin already on whole cells must not lose one to rounding.
constexpr float kSnapTolerance = 1e-3f;

// Whole cells of `value`, truncated towards zero.
float Snap(float value, float cell) {
  if (cell <= 0) return 0;
  const float cells = value / cell;
  return std::trunc(cells + (cells >= 0 ? kSnapTolerance : -kSnapTolerance)) * cell;
}
}  // namespace

void Game_Tool::Build_Camera() {
  Camera_Pos = engine::Vec3(0, 0, 0);
  engine::log("===>> Camera_Pos [%f, %f]", Camera_Pos.x, Camera_Pos.y);
  auto camera = engine::Camera::createOrthographic(G.Screen_Width, G.Screen_Height, 1, 1000);
  camera->setCameraFlag(kEditCameraFlag);
  Editor_Camera = Edit_Layer->addChild(std::move(camera));
  Grid_Layer->setCameraMask(kEditCameraFlag, true);
  Look_At(Camera_Pos, engine::Vec3(0, 1, 0));
  Edit_Layer->setCameraMask(kEditCameraFlag, true);
}

void Game_Tool::Look_At(const engine::Vec3& eye, const engine::Vec3& up) {
  if (!Editor_Camera) return;
  Editor_Camera->setPosition3D(eye + engine::Vec3(0, 0, kEyeHeight));
  Editor_Camera->lookAt(eye, up);
}

void Game_Tool::Set_Camera_Pos(engine::Vec2& origin) {
  origin.x = Snap(origin.x, Block_Width);
  origin.y = Snap(origin.y, Block_Height);
  Camera_Pos.x = origin.x;
  Camera_Pos.y = origin.y;
  // The turned preview stays until its button is pressed again.
  if (!Turned_View) Look_At(Camera_Pos, engine::Vec3(0, 1, 0));
}

// The view origin the game opens a stage on: that of the exit after which
// play starts (the last move or warp), else the entrance's.
engine::Vec2 Game_Tool::Opening_View() const {
  int opening = 0;
  for (int i = 0; i < kObjectCapacity; ++i)
    if (Grid.Objects[static_cast<size_t>(i)].Type > OBJECT_ESCAPE) opening = i;
  return Grid.Objects[static_cast<size_t>(opening)].Camera_Pos;
}

// The game's view of a turned stage: the maze turned 45 degrees about its own
// centre m, which stays where the upright view from the opening origin p
// shows it (at m - p); the eye is m - R (m - p), as the stage's camera has it.
engine::Vec2 Game_Tool::Turned_Eye() const {
  const engine::Vec2 m = (Get_Block_Position(0, 0) + Get_Block_Position(std::max(Grid.Cols - 1, 0), std::max(Grid.Rows - 1, 0))) * 0.5f;
  const engine::Vec2 p = Opening_View();
  const float sx = m.x - p.x, sy = m.y - p.y;
  const float cs = std::cos(kTurnAngle), sn = std::sin(kTurnAngle);
  return engine::Vec2(m.x - (sx * cs - sy * sn), m.y - (sx * sn + sy * cs));
}

// The inverse of the camera's view: its right axis (uy, -ux) and up axis
// (ux, uy) scaled by the screen point, from the eye.
engine::Vec2 Game_Tool::Screen_To_Grid(const engine::Vec2& screen) const {
  if (!Turned_View) {
    // Zoomed, the grid is drawn at View_Scale about the maze's centre.
    const engine::Vec2 world = screen + Get_Camera_Pos();
    return Maze_Center + (world - Maze_Center) * (1.0f / View_Scale);
  }
  const float ux = kTurnedUp, uy = kTurnedUp;
  const float len = std::sqrt(ux * ux + uy * uy);
  const float nx = ux / len, ny = uy / len;
  return Turned_Eye() + engine::Vec2(screen.x * ny + screen.y * nx, -screen.x * nx + screen.y * ny);
}

float Game_Tool::Fit_Scale() const {
  const Map_Info& h = *G.Info.Get_MAP_INFO();
  if (h.Width <= 0 || h.Height <= 0) return 1;
  return std::min({1.0f, kViewWidth / static_cast<float>(h.Width), kViewHeight / static_cast<float>(h.Height)});
}

void Game_Tool::Set_View_Scale(float scale) {
  View_Scale = scale > 0 && scale < 1 ? scale : 1;
  if (Grid_Layer) {
    Grid_Layer->setScale(View_Scale);
    Grid_Layer->setPosition(Maze_Center * (1 - View_Scale));
  }
  // The whole maze is in view: no scroll.
  if (View_Scale < 1) {
    engine::Vec2 origin;
    Set_Camera_Pos(origin);
  }
  Set_Item_Text(Zoom_Button, Editor_Text(View_Scale < 1 ? TEXT_ZOOM_BACK : TEXT_ZOOM_FIT));
}

void Game_Tool::Callback_Zoom(engine::Node*) {
  if (Turned_View) return;
  Set_View_Scale(View_Scale < 1 ? 1 : Fit_Scale());
}

void Game_Tool::Callback_Rotation(engine::Node*) {
  engine::MenuItemSprite* button = Get_Item(TAG_ROTATION);
  Set_View_Scale(1);
  // The preview is a view, not a tool: every button stays on screen with it.
  Set_Run_Select(MODE_NONE);
  if (!Turned_View) {
    Set_Item_Text(button, Editor_Tr("회전(복구)"));
    Turned_View = true;
    const engine::Vec2 eye = Turned_Eye();
    Look_At(engine::Vec3(eye.x, eye.y, 0), engine::Vec3(kTurnedUp, kTurnedUp, 0));
  } else {
    Set_Item_Text(button, Editor_Tr("회전(확인)"));
    Turned_View = false;
    Look_At(Camera_Pos, engine::Vec3(0, 1, 0));
  }
  Show_Help(kHelpRotation);
}
