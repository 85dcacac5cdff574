// The editor's camera: it draws only the grid, so the grid scrolls under the
// fixed buttons by whole cells, and it can show the turned view the game uses
// for a stage whose header asks for rotation.
#include <cmath>

#include "app/globals.h"
#include "editor/game_tool.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/menu.h"

namespace {
constexpr float kEyeHeight = 1000;
constexpr float kTurnAngle = -0.785398f;  // the game's turned view: -45 degrees about the screen centre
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

void Game_Tool::Callback_Rotation(engine::Node*) {
  Set_Run_Select(TAG_ROTATION);
  engine::MenuItemSprite* button = Get_Item(TAG_ROTATION);
  if (Item_Text(button) == "회전(확인)") {
    Set_Item_Text(button, "회전(복구)");
    // The game's view of a turned stage: the maze turned about the screen
    // centre c, seen from the eye c - R c.
    const float cx = G.Screen_Center_X, cy = G.Screen_Center_Y;
    const float cs = std::cos(kTurnAngle), sn = std::sin(kTurnAngle);
    const engine::Vec3 eye(cx - (cx * cs - cy * sn), cy - (cx * sn + cy * cs), 0);
    Turned_View = true;
    Look_At(eye, engine::Vec3(0.707f, 0.707f, 0));
  } else {
    Set_Item_Text(button, "회전(확인)");
    Turned_View = false;
    Look_At(Camera_Pos, engine::Vec3(0, 1, 0));
  }
  Show_Help(kHelpRotation);
}
