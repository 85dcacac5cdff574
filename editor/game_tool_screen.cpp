// The editor's screen: the grid's sprites, the top band of buttons, the tool
// modes with their help texts, the popups and the double-press exit.
#include <cstdio>

#include "app/globals.h"
#include "app/launch.h"
#include "app/letterbox_masks.h"
#include "editor/editor_button.h"
#include "editor/game_tool.h"
#include "engine/actions.h"
#include "engine/design_size.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace {
using engine::kDesignHeight;
using engine::kDesignWidth;
// Everything in the band is placed down from the top edge of the design area, and the band's lower
// edge lies 280 below it. The tool column and the object rows must end above that line, so a
// change here means checking the offsets in Build_Buttons.
constexpr float kBandHeight = 280;
// Draw order on the screen: the grid's layer is at 0, the band at 100, the stage label, the
// measure and the menu at 101, and the exit banner and help text above them all. A grid that
// scrolls upwards therefore passes under the band and its buttons.
constexpr int kBandZ = 100;
constexpr int kStageLabelZ = 101;
constexpr int kTopZ = 100000;
constexpr float kCellInset = 12;        // a cell's square is this much smaller than the cell
constexpr float kLineThickness = 3.5f;
constexpr float kEntranceMarkerSize = 70;
constexpr float kHelpFontSize = 18;
constexpr float kHelpMargin = 6;
const engine::Color3B kBandRed(120, 0, 0);
const engine::Color3B kCream(229, 221, 174);
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kYellow(255, 255, 0);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGreen(0, 200, 0);
// Marks the number label under a cell's square or an exit's marker. Layout_Block finds the label
// again by this tag and changes its text instead of adding a second one.
constexpr int kNumberTag = 1;

// "블록 사용" marks the cells the generator leaves out, "길 사용" the cells
// already in the maze (the road from the entrance to an exit).
const char* const kHelpRoad =
    "입구에서 출구로 이어지는 단 하나의 길을 설정합니다\n자동으로 미로를 그릴때 참고합니다\n저장되지 않습니다.\n(화면스크롤 "
    "불가능)";
const char* const kHelpBlock =
    "사용하지 않는 블록을 설정합니다.\n자동으로 미로를 그릴때 제외하고 그려집니다.\n사용하지 않는 블록들 안에 사용하는 블록이 "
    "있으면 안됩니다.\n저장되지 않습니다.\n(화면스크롤 불가능)";
const char* const kHelpBox =
    "길(탈출 경로)을 만드는데 사용합니다.\n드레그 상태로 한번에 쭉 그려야합니다.\n그린 블록에 다시 그리면 안됩니다.\n(화면스크롤 "
    "불가능)";
const char* const kHelpLine =
    "블록의 한면을 그릴때 사용합니다.\n드레그 상태로 선을 넘어가면 해당 선이 반전됩니다\n(화면스크롤 불가능)";
const char* const kHelpBoxReverse = "블록의 모든 면을 그릴때 사용합니다.\n터치한 블록의 모든 면이 반전됩니다\n(화면스크롤 가능)";
const char* const kHelpColor = "터치한 블록의 색이 반전됩니다\n(화면스크롤 가능)";

// English words take more room than Korean ones on the narrow buttons.
float Fitted_Size(float korean_size) { return G.Option.Get_Language() == 0 ? korean_size : korean_size * 0.75f; }

// The picture depends on the type alone. An escape, and a type that is neither move nor warp, gets
// the plain goal.
const char* Goal_Picture(int type) {
  switch (type) {
    case OBJECT_MOVE: return "img_goal_link.png";
    case OBJECT_WARP: return "img_goal_portal.png";
    default: return "img_goal.png";
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation

std::unique_ptr<engine::Scene> Game_Tool::createScene() {
  auto scene = engine::Scene::create();
  // If the tool cannot be set up, the caller still gets a scene, but an empty one.
  if (auto layer = createScreen()) scene->addChild(std::move(layer));
  return scene;
}

// The caller owns the result. When init fails, the half-built tool is destroyed here and null is
// returned.
std::unique_ptr<Game_Tool> Game_Tool::createScreen() {
  auto tool = std::make_unique<Game_Tool>();
  if (!tool->init()) return nullptr;
  return tool;
}

// The order matters. Edit_Layer and Grid_Layer come first, because the Layout_ methods do nothing
// without the one and hang their sprites from the other. Build_Camera also needs both, and the
// first Set_Run_Select needs the buttons and the help label.
bool Game_Tool::init() {
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  Edit_Layer = addChild(engine::Layer::create(), 0);
  // The grid's sprites hang from a node of their own, which zoom scales about the maze's centre.
  Grid_Layer = Edit_Layer->addChild(engine::Node::create());
  Grid.Set_View(this);
  Run = true;
  // The editor opens on no stage. Save and Export_Code refuse 0, so a number from 1 to kStages has
  // to be chosen before either works.
  Stage_Number = 0;
  Run_Select = MODE_NONE;
  m_BLOCK_SET_Total = 0;
  // -1 means that no object is selected, 0 is the entrance, and higher values are exit slots.
  Select_Object = -1;

  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "[스테이지 %d]", Stage_Number);
  Stage_Text = G.Text_Buffer;
  auto stage = engine::Label::createWithSystemFont(Stage_Text, "Arial", 28, engine::Size(), engine::TextHAlignment::CENTER);
  stage->setTextColor(engine::Color4B(kCream, 255));
  stage->setAnchorPoint({0.5f, 0.5f});
  // The label's centre is 280 - 125 = 155 units below the top of the design area, so it lies
  // inside the band.
  stage->setPosition(G.Screen_Center_X, G.Screen_Center_Y + kDesignHeight / 2 - kBandHeight + 125);
  Stage_Label = addChild(std::move(stage), kStageLabelZ);

  Build_Top_Band();
  Create_Maze();
  Setup_Objects();
  Build_Buttons();
  Make_Stage.Init_Popup_Make_Stage(this);
  Make_Object.Init_Popup_Make_Object(this);
  Stage_Select.Init_Popup_Stage_Select(this);
  Ask.Init_Popup_Ask(this);
  Refresh(true);
  // The camera mask is given here to the layers as they now stand. Sprites made later get it from
  // the code that creates them, as the Layout_ methods and Show_Fault_Cells do; a new kind of grid
  // sprite must do the same.
  Build_Camera();
  Build_Exit_Banner();
  Build_Help_Label();
  // Once Main_Menu exists, Set_Run_Select uses the tagged buttons, the confirm, camera and record
  // buttons and Help_Label without a null check. It can therefore be called only after
  // Build_Buttons and Build_Help_Label.
  Set_Run_Select(MODE_NONE);
  // The empty stage becomes the state that Is_Unsaved compares with, so leaving an untouched
  // editor asks no question.
  Mark_Saved();
  Show_Measure();
  return true;
}

void Game_Tool::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  // The listeners are added once in the tool's life. Without this test, entering the scene again
  // would add a second set, and one key press would, for example, undo two steps.
  if (Input_Enabled) return;
  Input_Enabled = true;
  auto touch = engine::EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [this](engine::Touch* t) { return Touch_Down(t->getLocation()); };
  touch->onTouchMoved = [this](engine::Touch* t) { Touch_Move(t->getLocation()); };
  touch->onTouchEnded = [this](engine::Touch* t) { Touch_Up(t->getLocation()); };
  // A cancelled touch ends the same way as a lifted finger, so what Touch_Down began is also
  // finished when the system takes the touch away.
  touch->onTouchCancelled = [this](engine::Touch* t) { Touch_Up(t->getLocation()); };
  addEventListener(std::move(touch));
  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [this](engine::KeyCode k) { Key_Pressed(k); };
  keys->onKeyReleased = [this](engine::KeyCode k) { Key_Released(k); };
  addEventListener(std::move(keys));
  auto wheel = engine::EventListenerMouseWheel::create();
  wheel->onScroll = [this](float dy) { Wheel(dy); };
  addEventListener(std::move(wheel));
}

void Game_Tool::Build_Top_Band() {
  auto band = engine::Layer::create();
  auto bar = engine::Sprite::create();
  bar->setColor(kBandRed);
  bar->setColorRect({G.Screen_Width, kBandHeight});
  // Anchored at the middle of its lower edge, so the position below is that of the band's lower
  // edge and its height goes up from there.
  bar->setAnchorPoint({0.5f, 0});
  bar->setPosition(G.Screen_Center_X, G.Screen_Center_Y + kDesignHeight / 2 - kBandHeight);
  band->addChild(std::move(bar));
  // Beyond the design area the grid must not show under the band's sides.
  Add_Letterbox_Masks(*band, kBandRed);
  addChild(std::move(band), kBandZ);
}

// Adds a button to Main_Menu, which must already exist and which owns the button; the returned
// pointer is only borrowed. The click sound is part of the wrapper round the callback, so code
// that calls a callback directly, as the keys do, makes no sound unless it plays one itself.
engine::MenuItemSprite* Game_Tool::Add_Button(int tag, const char* text, float width, float height, float x, float y,
                                              void (Game_Tool::*callback)(engine::Node*), float font_size) {
  auto item = Make_Editor_Button(text, width, height, [this, callback](engine::Node* s) {
    G.Sound_Play("SOUND_BUTTON.wav");
    (this->*callback)(s);
  }, font_size);
  item->setPosition(x, y);
  engine::MenuItemSprite* raw = Main_Menu->addItem(std::move(item), 0, tag);
  // Only buttons with a valid tag are entered in Items. Set_Run_Select hides and shows what is in
  // Items, so buttons added with -1, such as undo, redo and check, keep their visibility when the
  // mode changes unless it names them itself.
  if (tag >= 0 && tag < kTaggedItems) Items[tag] = raw;
  return raw;
}

// The band: the settings button at the top left, the save, load, exit and
// rotation buttons beside it, the mode buttons in a column at the right edge,
// the object buttons in two rows beneath, the confirm button on the band's
// lower edge.
void Game_Tool::Build_Buttons() {
  auto menu = engine::Menu::create();
  // With anchor and position at zero, the items' positions are the same as screen positions.
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  Main_Menu = addChild(std::move(menu), kBandZ + 1);

  const float W = G.Screen_Width;
  const float left = G.Screen_Center_X - kDesignWidth / 2, right = G.Screen_Center_X + kDesignWidth / 2;
  const float top = G.Screen_Center_Y + kDesignHeight / 2;
  // The x is the button's centre: half of its 0.45 W width plus 2 puts its left edge 2 units
  // inside the design area. In height it runs from 2 to 110 below the top.
  Add_Button(TAG_SET, "", W * 0.45f, 108, left + W * 0.225f + 2, top - 56, &Game_Tool::Callback_Set);
  // The button starts without text. Its label is kept in Info_Label, so that the settings can be
  // written into it later without looking it up again.
  Info_Label = static_cast<engine::Label*>(Items[TAG_SET]->getChildByTag(kEditorLabelTag));
  Info_Label->setSystemFontSize(17);

  struct Mode_Button {
    int tag;
    const char* text;
    float width;
    void (Game_Tool::*callback)(engine::Node*);
  };
  // Key_Pressed lists the callbacks of these nine buttons in the same order for the keys 1 to 9. A
  // tool added or moved here must be moved there too, or the keys no longer match the column.
  const Mode_Button modes[] = {
      {TAG_ENTRANCE, "입구", 0.225f, &Game_Tool::Callback_Enterence},
      {TAG_EXIT, "출구", 0.225f, &Game_Tool::Callback_Exit},
      {TAG_BLOCK, "블록 사용", 0.225f, &Game_Tool::Callback_Block},
      {TAG_ROAD, "길 사용", 0.225f, &Game_Tool::Callback_Road},
      {TAG_AUTO, "자동", 0.225f, &Game_Tool::Callback_Auto},
      {TAG_BOX, "탈출 길", 0.225f, &Game_Tool::Callback_Box},
      {TAG_LINE, "선(반전)", 0.225f, &Game_Tool::Callback_Line},
      {TAG_BOX_REVERSE, "사각형(반전)", 0.315f, &Game_Tool::Callback_Box_Reverse},
      {TAG_COLOR, "색 칠하기", 0.315f, &Game_Tool::Callback_Color},
  };
  // The centres go down from 16 to 16 + 8 * 30 = 256 below the top. The last button is 27 high and
  // ends at 269.5, just above the band's edge at 280, so a tenth button would not fit at this
  // spacing.
  float y = top - 16;
  for (const Mode_Button& m : modes) {
    const float w = W * m.width;
    // Subtracting half the width lines up the right edges 4 units inside the design area, for the
    // narrow and the wide buttons alike.
    Add_Button(m.tag, Editor_Tr(m.text), w, 27, right - 4 - w / 2, y, m.callback);
    y -= 30;
  }

  Add_Button(TAG_SAVE, Editor_Tr("저장"), 48, 24, left + 344, top - 20, &Game_Tool::Callback_Save, Fitted_Size(24));
  Add_Button(TAG_LOAD, Editor_Tr("읽기"), 48, 24, left + 396, top - 20, &Game_Tool::Callback_Load, Fitted_Size(24));
  Add_Button(TAG_BACK, Editor_Tr("나가기"), 72, 24, left + 455, top - 20, &Game_Tool::Callback_Back, Fitted_Size(24));
  Add_Button(TAG_ROTATION, Editor_Tr("회전(확인)"), 120, 24, left + 410, top - 56, &Game_Tool::Callback_Rotation);
  // Between the settings and the tool column: undo, redo, the check, "다른 번호로".
  Undo_Button = Add_Button(-1, Editor_Text(TEXT_UNDO), 70, 26, left + 368, top - 92, &Game_Tool::Callback_Undo, 17);
  Redo_Button = Add_Button(-1, Editor_Text(TEXT_REDO), 70, 26, left + 442, top - 92, &Game_Tool::Callback_Redo, 17);
  Check_Button = Add_Button(-1, Editor_Text(TEXT_CHECK), 70, 26, left + 516, top - 92, &Game_Tool::Callback_Check, 17);
  Zoom_Button = Add_Button(-1, Editor_Text(TEXT_ZOOM_FIT), 100, 26, left + 489, top - 122, &Game_Tool::Callback_Zoom, 17);
  Code_Button = Add_Button(-1, Editor_Text(TEXT_CODE), 70, 26, left + 280, top - 122, &Game_Tool::Callback_Code, 17);
  Save_As_Button =
      Add_Button(-1, Editor_Text(TEXT_SAVE_AS), 100, 26, left + 383, top - 122, &Game_Tool::Callback_Save_As, 17);
  // The stage's measure, beside the settings it follows from.
  auto measure = engine::Label::createWithSystemFont("", "Arial", 17, engine::Size(), engine::TextHAlignment::LEFT);
  measure->setTextColor(engine::Color4B(kCream, 255));
  measure->setAnchorPoint({0, 0.5f});
  measure->setPosition(left + 8, top - 140);
  Measure_Label = addChild(std::move(measure), kStageLabelZ);

  const float object_width = 94;
  for (int slot = 0; slot < kObjectCapacity; ++slot) {
    if (slot == 0)
      std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr("입구 %c"), 'X');
    else
      std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr("[%d]출구 %c"), slot, 'X');
    // Five buttons to a row, 96 units apart and 30 between rows. Slot 7 is in column 2 of row 1: x
    // is left + 4 + 47 + 192 = left + 243, and y is top - 230.
    const float x = left + 4 + object_width / 2 + (object_width + 2) * static_cast<float>(slot % 5);
    Add_Button(TAG_OBJECT + slot, G.Text_Buffer, object_width, 24, x, top - 200 - 30 * static_cast<float>(slot / 5),
               &Game_Tool::Callback_Object, Fitted_Size(20));
  }

  // The centre lies on the band's lower edge, so half of the button's 48 units hang over the grid.
  Confirm_Button = Add_Button(-1, Editor_Tr("완료"), 96, 48, G.Screen_Center_X, top - kBandHeight, &Game_Tool::Callback_Confirm, 36);
  Enterence_Camera_Button = Add_Button(-1, Editor_Tr("카메라 위치 [0, 0]"), W * 0.45f, 48, 0, G.Screen_Height * 0.95f,
                                       &Game_Tool::Callback_Enterence_Set);
  Exit_Camera_Button = Add_Button(-1, Editor_Tr("카메라 위치 [0, 0]\n0:NONE"), W * 0.45f, 72, 0, G.Screen_Height * 0.95f,
                                  &Game_Tool::Callback_Exit_Set);
  for (engine::MenuItemSprite* item : {Enterence_Camera_Button, Exit_Camera_Button}) {
    // Anchored at the left middle, so both buttons begin at left + 10. This replaces the x of 0
    // given to Add_Button.
    item->setAnchorPoint({0, 0.5f});
    item->setPosition(left + 10, G.Screen_Height * 0.95f);
  }
  // Beside them: the view shown becomes the object's view origin.
  Record_Button = Add_Button(-1, Editor_Text(TEXT_RECORD), 120, 48, 0, G.Screen_Height * 0.95f, &Game_Tool::Callback_Record);
  Record_Button->setAnchorPoint({0, 0.5f});
  Record_Button->setPosition(left + 10 + W * 0.45f + 6, G.Screen_Height * 0.95f);
  for (engine::MenuItemSprite* item :
       {Confirm_Button, Enterence_Camera_Button, Exit_Camera_Button, Record_Button, Items[TAG_ROTATION]})
    item->setVisible(false);
  // Object buttons show what the model already holds.
  for (int slot = 0; slot < kObjectCapacity; ++slot) Show_Object_Label(slot);
}

void Game_Tool::Build_Exit_Banner() {
  auto banner = engine::Sprite::create();
  banner->setColor(engine::Color3B(0, 0, 0));
  banner->setColorRect({G.Screen_Width, 70});
  banner->setPosition(G.Screen_Center_X, G.Screen_Center_Y);
  auto text = engine::Label::createWithSystemFont(Editor_Tr("연속 두번 터치하면 종료합니다."), "Arial", 24, engine::Size(),
                                                  engine::TextHAlignment::CENTER);
  text->setAnchorPoint({0.5f, 0.5f});
  // A child's position counts from the banner's lower left corner, so 35 is half of the banner's
  // height of 70.
  text->setPosition(G.Screen_Width / 2, 35);
  // The tag lets Callback_Back find the text and fade it together with the banner.
  banner->addChild(std::move(text), 0, kEditorLabelTag);
  banner->setVisible(false);
  Exit_Banner = addChild(std::move(banner), kTopZ);
}

void Game_Tool::Build_Help_Label() {
  // Along the bottom edge, below a maze of up to 700 units, not over its last rows.
  auto help = engine::Label::createWithSystemFont("", "Arial", kHelpFontSize, engine::Size(), engine::TextHAlignment::CENTER);
  help->setTextColor(engine::Color4B(kWhite, 255));
  // Anchored at its lower edge, so a help text with more lines grows upwards and does not run off
  // the bottom of the screen.
  help->setAnchorPoint({0.5f, 0});
  help->setPosition(G.Screen_Center_X, G.Screen_Center_Y - kDesignHeight / 2 + kHelpMargin);
  help->setVisible(false);
  Help_Label = addChild(std::move(help), kTopZ);
}

// ---------------------------------------------------------------------------
// The grid's sprites

void Game_Tool::Layout_Block(Block_Info& b) {
  // Without the screen's layers the grid works as a model alone, and there is nothing to lay out.
  if (!Edit_Layer) return;
  // A reference to the table's own entry, so assigning spr below stores the new sprite there.
  // Later layouts of the same cell find it and only resize, move and renumber it. The table must
  // already be long enough for the cell's index.
  engine::Sprite*& spr = Cell_Sprites[static_cast<size_t>(Grid.Index_Of(b))];
  if (!spr) {
    auto square = engine::Sprite::create();
    square->setColor(kGrey);
    spr = Grid_Layer->addChild(std::move(square));
  }
  // In a grid with very small cells the inset would be larger than the cell: a width of 10 would
  // give -2. The floor of 1 keeps the size positive.
  const float w = std::max(1.0f, Block_Width - kCellInset), h = std::max(1.0f, Block_Height - kCellInset);
  spr->setColorRect({w, h});
  // A layout sets the opacity back to 50 whatever it was before, so a cell state shown through
  // opacity has to be shown again afterwards.
  spr->setOpacity(50);
  spr->setVisible(true);
  spr->setPosition(Get_Block_Position(b.X, b.Y));
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%d", b.s_Block_Index);
  auto* number = static_cast<engine::Label*>(spr->getChildByTag(kNumberTag));
  if (!number) {
    auto label = engine::Label::createWithSystemFont(G.Text_Buffer, "Arial", Block_Height * 0.5f, engine::Size(),
                                                     engine::TextHAlignment::CENTER);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setColor(kYellow);
    label->setOpacity(100);
    number = spr->addChild(std::move(label), 0, kNumberTag);
  } else {
    number->setString(G.Text_Buffer);
    number->setSystemFontSize(Block_Height * 0.5f);
  }
  number->setPosition(w / 2, h / 2);
  spr->setCameraMask(kEditCameraFlag, true);
}

// `column` and `row` name a grid corner, and rows count downwards from Maze_Top. With cells 40
// wide and 30 high, column 2 and row 1 put a vertical line's centre at Maze_Left + 80, Maze_Top -
// 45, and a horizontal one's at Maze_Left + 100, Maze_Top - 30. The right border is the vertical
// line whose column equals the number of columns.
void Game_Tool::Layout_Line(Line_Info& line, bool vertical, int column, int row) {
  if (!Edit_Layer) return;
  engine::Sprite*& spr = Line_Sprites[static_cast<size_t>(Grid.Index_Of(line))];
  if (!spr) {
    auto sprite = engine::Sprite::create();
    sprite->setColor(kWhite);
    spr = Grid_Layer->addChild(std::move(sprite));
    spr->setCameraMask(kEditCameraFlag, true);
  }
  spr->setVisible(true);
  if (vertical) {
    spr->setColorRect({kLineThickness, Block_Height});
    spr->setPosition(Maze_Left + column * Block_Width, Maze_Top - row * Block_Height - Block_Height / 2);
  } else {
    spr->setColorRect({Block_Width, kLineThickness});
    spr->setPosition(Maze_Left + column * Block_Width + Block_Width / 2, Maze_Top - row * Block_Height);
  }
}

// Makes the slot's marker on first use, then only fits it to the cell size. Slot 0, the entrance,
// is a plain green square; the others are a goal picture with the slot's number on it. A new
// marker starts hidden, and this method does not place or show it.
void Game_Tool::Layout_Object(int slot) {
  if (!Edit_Layer) return;
  const Object_Info& o = Grid.Objects[static_cast<size_t>(slot)];
  engine::Sprite*& spr = Object_Sprites[static_cast<size_t>(slot)];
  if (!spr) {
    std::unique_ptr<engine::Sprite> marker;
    if (slot == 0) {
      marker = engine::Sprite::create();
      marker->setColor(kGreen);
      marker->setColorRect({kEntranceMarkerSize, kEntranceMarkerSize});
    } else {
      marker = engine::Sprite::createWithSpriteFrameName("img_goal.png");
      std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%d", slot);
      const engine::Size size = marker->getContentSize();
      auto number = engine::Label::createWithSystemFont(G.Text_Buffer, "Arial", std::max(1.0f, size.width * 0.3f),
                                                        engine::Size(), engine::TextHAlignment::CENTER);
      number->setAnchorPoint({0.5f, 0.5f});
      number->setPosition(size.width / 2, size.height / 2);
      marker->addChild(std::move(number), 1, kNumberTag);
    }
    marker->setVisible(false);
    spr = Grid_Layer->addChild(std::move(marker), 1);
    spr->setCameraMask(kEditCameraFlag, true);
  }
  // The scale follows the cell's width alone, with 100 units as full size: in cells 50 wide, the
  // 70 unit entrance square is drawn 35 wide.
  spr->setScale(Block_Width * 0.01f);
  // The entrance is left out because its marker is a coloured square without a picture.
  if (slot > 0 && o.Visible) spr->setSpriteFrame(Goal_Picture(o.Type));
  Show_Object_Label(slot);
}

void Game_Tool::Show_Object_Label(int slot) {
  engine::MenuItemSprite* button = Get_Item(TAG_OBJECT + slot);
  // Layouts may ask for a label when the slot has no button, and then there is nothing to write.
  if (!button) return;
  const Object_Info& o = Grid.Objects[static_cast<size_t>(slot)];
  const char mark = o.Visible ? 'O' : 'X';
  if (slot == 0)
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr("입구 %c"), mark);
  else
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr("[%d]출구 %c"), slot, mark);
  Set_Item_Text(button, G.Text_Buffer);
}

// ---------------------------------------------------------------------------
// Buttons and modes

engine::MenuItemSprite* Game_Tool::Get_Item(int tag) const {
  // A tag out of range gives null instead of reading past the array, so callers test the result.
  return tag >= 0 && tag < kTaggedItems ? Items[tag] : nullptr;
}

std::string Game_Tool::Item_Text(const engine::Node* item) {
  if (!item) return "";
  // The cast gives null both when the child is missing and when it is not a label, and either way
  // the text is empty.
  auto* label = dynamic_cast<const engine::Label*>(item->getChildByTag(kEditorLabelTag));
  return label ? label->getString() : "";
}

void Game_Tool::Set_Item_Text(engine::Node* item, const std::string& text) {
  if (!item) return;
  if (auto* label = dynamic_cast<engine::Label*>(item->getChildByTag(kEditorLabelTag))) label->setString(text);
}

// Turning this off disables the menu and makes Key_Pressed and the undo and redo callbacks do
// nothing. Key_Released still answers the back key for an open box or popup, so a popup shown
// while this is off can be closed.
void Game_Tool::Set_Run(bool run) {
  Run = run;
  if (Main_Menu) Main_Menu->setEnabled(run);
}

// The mode is the tag of the tool's button, or MODE_NONE for the full band. Without a menu only
// the mode is recorded.
void Game_Tool::Set_Run_Select(int mode) {
  Run_Select = mode;
  if (!Main_Menu) return;
  if (mode == MODE_NONE) {
    for (int tag = 0; tag < kTaggedItems; ++tag) Items[tag]->setVisible(tag != TAG_ROTATION);
    // The rotation button appears only when the stage's header asks for rotation, and this is read
    // when the mode returns to none. A changed header shows on the button only after another such
    // call.
    Rotation_Button_Visible = G.Info.Get_MAP_INFO()->Rotation == 1;
    Items[TAG_ROTATION]->setVisible(Rotation_Button_Visible);
    Confirm_Button->setVisible(false);
    Enterence_Camera_Button->setVisible(false);
    Exit_Camera_Button->setVisible(false);
    Record_Button->setVisible(false);
    Help_Label->setVisible(false);
    return;
  }
  // In a tool mode everything tagged is hidden first, then the pressed button and whatever the
  // tool needs are shown again.
  for (engine::MenuItemSprite* item : Items) item->setVisible(false);
  Record_Button->setVisible(mode == TAG_ENTRANCE);
  if (engine::MenuItemSprite* pressed = Get_Item(mode)) pressed->setVisible(true);
  switch (mode) {
    // These are tag values written as bare numbers, so renumbering the tags means changing this
    // list as well.
    case 3: case 4: case 5: case 6: case 7: case 8: case 12:
      Confirm_Button->setVisible(true);
      break;
    case TAG_ENTRANCE:
      Enterence_Camera_Button->setVisible(true);
      break;
    case TAG_EXIT:
      // Slot 0 is skipped because it is the entrance. The loop relies on the object tags being the
      // last ones below kTaggedItems.
      for (int tag = TAG_OBJECT + 1; tag < kTaggedItems; ++tag) Items[tag]->setVisible(true);
      break;
    default:
      break;
  }
}

void Game_Tool::Show_Help(const char* text) {
  if (!Help_Label) return;
  Help_Label->setString(Editor_Tr(text));
  Help_Label->setVisible(true);
}

// Only the tools with a help text come through here. The entrance and exit buttons call
// Set_Run_Select themselves, since they also set Select_Object.
void Game_Tool::Enter_Mode(int mode) {
  Set_Run_Select(mode);
  switch (mode) {
    case TAG_BLOCK: Show_Help(kHelpBlock); break;
    case TAG_ROAD: Show_Help(kHelpRoad); break;
    case TAG_BOX: Show_Help(kHelpBox); break;
    case TAG_LINE: Show_Help(kHelpLine); break;
    case TAG_BOX_REVERSE: Show_Help(kHelpBoxReverse); break;
    case TAG_COLOR: Show_Help(kHelpColor); break;
    default: break;
  }
}

void Game_Tool::Callback_Set(engine::Node*) { Make_Stage.Set_Visible(true); }

void Game_Tool::Callback_Enterence(engine::Node*) {
  Set_Run_Select(TAG_ENTRANCE);
  Select_Object = 0;
}

void Game_Tool::Callback_Exit(engine::Node*) {
  Set_Run_Select(TAG_EXIT);
  // No exit is chosen yet, and Callback_Exit_Set does nothing until Select_Object is above 0.
  Select_Object = -1;
}

void Game_Tool::Callback_Block(engine::Node*) { Enter_Mode(TAG_BLOCK); }
void Game_Tool::Callback_Road(engine::Node*) { Enter_Mode(TAG_ROAD); }
void Game_Tool::Callback_Box(engine::Node*) { Enter_Mode(TAG_BOX); }
void Game_Tool::Callback_Line(engine::Node*) { Enter_Mode(TAG_LINE); }
void Game_Tool::Callback_Box_Reverse(engine::Node*) { Enter_Mode(TAG_BOX_REVERSE); }
void Game_Tool::Callback_Color(engine::Node*) { Enter_Mode(TAG_COLOR); }
void Game_Tool::Callback_Load(engine::Node*) { Stage_Select.Set_Visible(true); }
void Game_Tool::Callback_Confirm(engine::Node*) { Set_Run_Select(MODE_NONE); }
void Game_Tool::Callback_Enterence_Set(engine::Node*) { Make_Object.Set_Visible(true, 0); }

void Game_Tool::Callback_Exit_Set(engine::Node*) {
  if (Select_Object > 0) Make_Object.Set_Visible(true, Select_Object);
}

// Moves the camera to the object's view origin and writes that origin on the camera button.
// Set_Camera_Pos takes the origin by reference and changes the object itself: with cells 40 wide,
// an x of 95 becomes 80. An empty slot changes nothing.
void Game_Tool::Reset_Object(int slot) {
  Object_Info* o = Get_OBJECT_INFO(slot);
  if (!o || o->Type == OBJECT_NONE) return;
  // Snapped first, so that the label shows the origin the slot keeps.
  Set_Camera_Pos(o->Camera_Pos);
  if (o->Type == OBJECT_ENTRANCE) {
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr("[%d]카메라 위치 [%.1f, %.1f]"), slot, o->Camera_Pos.x,
                  o->Camera_Pos.y);
    Set_Item_Text(Enterence_Camera_Button, G.Text_Buffer);
  } else {
    const char* kind = Editor_Tr(o->Type == OBJECT_MOVE ? "3:이동" : o->Type == OBJECT_WARP ? "4:워프" : "2:탈출");
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, Editor_Tr("[%d]카메라 위치 [%.1f, %.1f]\n%s, Block:%d"), Select_Object,
                  o->Camera_Pos.x, o->Camera_Pos.y, kind, o->Warp_Block);
    Set_Item_Text(Exit_Camera_Button, G.Text_Buffer);
    if (engine::Sprite* spr = Get_Object_Sprite(slot)) spr->setSpriteFrame(Goal_Picture(o->Type));
  }
}

// ---------------------------------------------------------------------------
// Leaving, keys and the frame

// "나가기": with unsaved changes the question at once; otherwise twice within
// half a second leaves for the tower.
void Game_Tool::Callback_Back(engine::Node*) {
  if (Is_Unsaved()) {
    // An earlier first press is forgotten, so it cannot pair with a press made after the question
    // is closed.
    Exit_Count = 0;
    Ask_Unsaved([this] { Leave(); });
    return;
  }
  if (Exit_Count == 0) {
    // The timer starts below zero and updateTime_Process counts it up. A second press leaves only
    // while it is still negative; at zero the first press is dropped and the next one counts as a
    // first again.
    Exit_Timer = -kExitWindow;
    if (Exit_Banner) {
      for (engine::Node* n : {static_cast<engine::Node*>(Exit_Banner), Exit_Banner->getChildByTag(kEditorLabelTag)}) {
        // A new first press can come while the last one-second fade is still running. Without the
        // stop, the old fade would go on pulling the opacity down against the new one.
        n->stopAllActions();
        n->setOpacity(255);
        n->setVisible(true);
        n->runAction(engine::FadeTo::create(1.0f, 0));
      }
    }
    Exit_Count = 1;
    return;
  }
  if (Exit_Count > 0 && Exit_Timer < 0) Leave();
}

// The back key (Escape on the desktop) answers the question box with its
// last answer, closes the open popup, or leaves the tool mode; only then is
// it a press of "나가기".
void Game_Tool::Key_Released(engine::KeyCode key) {
  // The modifiers are cleared before any return, so a key let go while a popup is open does not
  // stay held.
  if (key == engine::KeyCode::CTRL) Ctrl_Held = false;
  if (key == engine::KeyCode::SHIFT) Shift_Held = false;
  if (key != engine::KeyCode::BACK) return;
  // The tests go from the front to the back, and one press closes one thing. A popup's input box
  // is tested before the popup itself, or the popup would close and leave its input box behind.
  if (Ask.Get_Visible()) {
    Ask.Cancel();
  } else if (Make_Stage.Get_Input().Get_Visible()) {
    Make_Stage.Get_Input().Callback_Close(nullptr);
  } else if (Make_Object.Get_Input().Get_Visible()) {
    Make_Object.Get_Input().Callback_Close(nullptr);
  } else if (Make_Stage.Get_Visible()) {
    Make_Stage.Callback_Close(nullptr);
  } else if (Make_Object.Get_Visible()) {
    Make_Object.Callback_Close(nullptr);
  } else if (Stage_Select.Get_Visible()) {
    Stage_Select.Callback_Cancel(nullptr);
  } else if (Run && Run_Select != MODE_NONE) {
    Set_Run_Select(MODE_NONE);
  } else if (Run) {
    // The callback is called directly, past the wrapper in Add_Button, so the click is played
    // here.
    G.Sound_Play("SOUND_BUTTON.wav");
    Callback_Back(nullptr);
  }
}

// Keys: Ctrl+Z undoes, Ctrl+Y or Ctrl+Shift+Z redoes; 1 to 9 are the tool
// buttons from the top of the column ("입구" to "색 칠하기", 5 runs "자동"),
// 0 is "완료".
void Game_Tool::Key_Pressed(engine::KeyCode key) {
  // The modifiers are recorded before the test of Run, so their state is right when a popup closes
  // with a key still held.
  if (key == engine::KeyCode::CTRL) Ctrl_Held = true;
  if (key == engine::KeyCode::SHIFT) Shift_Held = true;
  if (!Run) return;
  if (Ctrl_Held && key == engine::KeyCode::Z) {
    Shift_Held ? Redo() : Undo();
    return;
  }
  if (Ctrl_Held && key == engine::KeyCode::Y) {
    Redo();
    return;
  }
  // Other keys pressed with Ctrl end here, so Ctrl+5 does not run the generator.
  if (Ctrl_Held) return;
  using Callback = void (Game_Tool::*)(engine::Node*);
  // Indexed by digit. The tools are reached whether or not their buttons are visible, so a key can
  // go straight from one tool to another.
  static const Callback kTools[] = {&Game_Tool::Callback_Confirm, &Game_Tool::Callback_Enterence,
                                    &Game_Tool::Callback_Exit,    &Game_Tool::Callback_Block,
                                    &Game_Tool::Callback_Road,    &Game_Tool::Callback_Auto,
                                    &Game_Tool::Callback_Box,     &Game_Tool::Callback_Line,
                                    &Game_Tool::Callback_Box_Reverse, &Game_Tool::Callback_Color};
  // Relies on the key codes of 0 to 9 being consecutive: NUM_5 gives 5, which is Callback_Auto.
  // Keys outside that run fall outside 0 to 9 and are ignored.
  const int digit = static_cast<int>(key) - static_cast<int>(engine::KeyCode::NUM_0);
  if (digit >= 0 && digit <= 9) (this->*kTools[digit])(nullptr);
}

void Game_Tool::updateTime_Process(float) {
  const float dt = Get_Time_Delta();
  // The timer runs only between a first press of the exit button and its end.
  if (Exit_Count != 1) return;
  Exit_Timer += dt;
  if (Exit_Timer >= 0) {
    Exit_Timer = 0;
    Exit_Count = 0;
    engine::log("===>> Game_Tool Exit Cancle !!");
  }
}
