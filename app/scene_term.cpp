/*
 * Shows two scrolling text boxes, each with its own agree button, and moves on once both are
 * ticked. Touches go to both boxes, and a box follows a finger only if the touch began inside it.
 * A release turns the drag into a glide, which the scene's frame step then slows down. When both
 * boxes are agreed to, the scene saves that fact and replaces itself with the daily bonus or the
 * tower.
 */
#include "app/scene_term.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "app/globals.h"
#include "app/launch.h"
#include "app/screen_factory.h"
#include "engine/atomic_file.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/draw_node.h"
#include "engine/event.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/transition.h"

namespace {

constexpr float kFontSize = 26;
constexpr float kWindowShare = 0.82f;   // of the box's height, the part that shows text
constexpr float kWindowBottom = 50;     // the text window starts this far above the box's bottom
// Turns the release speed, in units per second, into the distance the text moves at each Process
// call.
constexpr float kInertiaShare = 0.05f;
// The share of the glide lost per second; a single step of 0.2 s or more therefore stops it
// outright.
constexpr float kDecay = 5;
constexpr float kFadeSeconds = 0.3f;
// HelloWorld::CHK_Terms_Agree only tests that the file can be read, so the value itself decides
// nothing there.
constexpr int32_t kAgreedValue = 2;

// Gives 0 without a director; a drag then seems to last no time, which Touch_Up allows for.
double Now_Seconds() {
  engine::Director* d = engine::Director::getInstance();
  return d ? static_cast<double>(d->getClock().nowMicros()) * 1e-6 : 0;
}

}  // namespace

// Builds the box as a tree under `parent`, which owns every node; the members only point into it.
// The button's callback holds `this`, so the box must outlive its button.
void Box_Terms::Init_Box_Terms(engine::Node* parent, int kind, const char* file, float x, float y, int z) {
  Kind = kind;
  Agree = false;
  Dragging = false;
  Velocity = 0;
  auto background = engine::Sprite::createWithSpriteFrameName("popup_small.png");
  background->setPosition(x, y);
  Background = parent->addChild(std::move(background), z);
  float w = Background->getContentSize().width, h = Background->getContentSize().height;

  auto stencil = engine::DrawNode::create();
  // The stencil is measured from the clip node's own origin, so the visible window runs from
  // kWindowBottom up by 0.82 of the box's height.
  engine::Vec2 corners[4] = {{0, 0}, {w, 0}, {w, kWindowShare * h}, {0, kWindowShare * h}};
  stencil->drawPolygon(corners, 4, engine::Color4B(255, 255, 255, 255), 0, engine::Color4B(0, 0, 0, 0));
  auto clip = engine::ClippingNode::create(std::move(stencil));
  clip->setAnchorPoint({0, 0});
  clip->setPosition(0, kWindowBottom);
  clip->setInverted(false);
  engine::ClippingNode* window = Background->addChild(std::move(clip));
  auto content = engine::Layer::create();
  content->setPosition(0, 0);
  Content = window->addChild(std::move(content));

  // Needs Background and Content in place: the first gives the measures, the second receives the
  // labels.
  Line_Count = Read_Lines(file);

  auto button = engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameName("btn_language.png"),
                                               engine::Sprite::createWithSpriteFrameName("btn_language.png"),
                                               engine::Sprite::createWithSpriteFrameName("btn_language.png"),
                                               [this](engine::Node* s) { Callback_Button(s); });
  float bw = button->getContentSize().width, bh = button->getContentSize().height;
  auto label = engine::Label::createWithSystemFont(G.Text.Get_Text(30), "Arial", 36);
  label->setTextColor(engine::Color4B(255, 255, 255, 255));
  label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
  label->setAnchorPoint({1, 0.5f});
  label->setPosition(0.9f * bw, 0.5f * bh);
  button->addChild(std::move(label), 1);
  auto check = engine::Sprite::createWithSpriteFrameName("img_check_out.png");
  check->setPosition(1.1f * check->getContentSize().width, 0.525f * bh);
  Check_Mark = button->addChild(std::move(check), 1);
  // Below the box: with the button centred at -0.6 of its height, its top edge lies a tenth of
  // that height under the box's bottom.
  button->setPosition(0.5f * w, -0.6f * bh);
  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  Button = menu->addItem(std::move(button));
  Background->addChild(std::move(menu), 1);

  // The scroll range follows from the lines really read; with none it is 0 and the text cannot be
  // moved.
  Height = kLinePitch * Line_Count;
}

// One label per line up to "[END]"; a text that is unreadable or lacks the end
// line gives the lines read so far.
int Box_Terms::Read_Lines(const char* file) {
  engine::Director* d = engine::Director::getInstance();
  std::string path = d ? d->getFileUtils().fullPathForFilename(file) : std::string();
  std::vector<uint8_t> data;
  if (!path.empty()) data = d->getFileUtils().getDataFromFile(path);
  // Covers a missing director, a file that is not found and an empty file alike.
  if (data.empty()) {
    engine::log("===>> Box_Terms: the terms text %s cannot be read", file);
    return 0;
  }
  float w = Background->getContentSize().width, h = Background->getContentSize().height;
  std::vector<char> line(kLineBufferSize);
  const char* source = reinterpret_cast<const char*>(data.data());
  int length = static_cast<int>(data.size());
  int position = 0, count = 0;
  bool ended = false;
  while (position < length) {
    // Remembered so that a call which consumes nothing can be told from one that read an empty
    // line; without the check below the loop would never end.
    int before = position;
    g_Get_Line(source, length, &position, line.data(), kLineBufferSize);
    if (std::strcmp(line.data(), "[END]") == 0) {
      ended = true;
      break;
    }
    // A carriage return without its line feed never moves the reader on.
    if (position == before) {
      engine::log("===>> Box_Terms: %s has a line break without a line feed at byte %d", file, position);
      break;
    }
    auto label = engine::Label::createWithSystemFont(line.data(), "Arial", kFontSize, engine::Size(),
                                                     engine::TextHAlignment::LEFT);
    label->setTextColor(engine::Color4B(0, 0, 0, 255));
    label->setAnchorPoint({0, 1});
    // The first line hangs from 0.8 of the box's height, just inside the window, and each further
    // one a pitch lower: with count at 3 it is three pitches down. An empty line takes up its
    // pitch as well.
    label->setPosition(0.05f * w, 0.8f * h - kLinePitch * count);
    Content->addChild(std::move(label));
    ++count;
  }
  if (!ended) engine::log("===>> Box_Terms: %s ends without [END]; %d lines shown", file, count);
  return count;
}

// At 0 the text shows its beginning. At Height it has moved up by one pitch per line: of ten lines
// the last starts nine pitches below the first, so a full scroll lifts it one pitch above the
// first line's starting place.
float Box_Terms::Clamp(float y) const {
  if (y < 0) return 0;
  return y > Height ? Height : y;
}

void Box_Terms::Touch_Down(const engine::Vec2& p) {
  if (!Background) return;
  // The box's edge counts as outside. The touch is compared with the background's position
  // directly, so the parent has to sit at the screen's origin.
  if (std::abs(p.x - Background->getPositionX()) >= kHalfWidth ||
      std::abs(p.y - Background->getPositionY()) >= kHalfHeight)
    return;
  Dragging = true;
  // Keeps the grabbed spot under the finger: with the content at 40 and the touch at 300 the
  // offset is -260, and a move to 330 puts the content at 70.
  Grab_Offset = Content->getBoundingBox().origin.y - p.y;
  // A touch stops a glide that is still running.
  Velocity = 0;
  // Until the release, Down_Time holds the moment of the touch and Drag_Distance its height;
  // Touch_Up turns them into a duration and a length.
  Down_Time = Now_Seconds();
  Drag_Distance = p.y;
}

void Box_Terms::Touch_Move(const engine::Vec2& p) {
  if (!Dragging) return;
  Content->setPositionY(Clamp(p.y + Grab_Offset));
}

void Box_Terms::Touch_Up(const engine::Vec2& p) {
  if (!Dragging) return;
  Down_Time = Now_Seconds() - Down_Time;
  // Avoids dividing by zero when press and release fall on the same clock reading.
  if (Down_Time == 0) Down_Time = 0.1;
  Drag_Distance = Drag_Distance - p.y;
  // Every release glides on: the box has no rest test.
  Velocity = -(Drag_Distance / static_cast<float>(Down_Time)) * kInertiaShare;
  Dragging = false;
}

// Slows the glide and moves the text by what is left. From a Velocity of 20, a step of 0.02 s
// takes off 20 * 5 * 0.02 = 2, and the text moves by 18.
void Box_Terms::Process(float dt) {
  if (!Content || Velocity == 0) return;
  float v = Velocity - Velocity * kDecay * dt;
  // A long frame can take off more than the whole speed; without this the text would glide
  // backwards.
  if ((Velocity < 0 && v >= 0) || (Velocity > 0 && v <= 0)) v = 0;
  Velocity = v;
  Content->setPositionY(Clamp(Content->getPositionY() + v));
}

void Box_Terms::Callback_Button(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  // The picture is chosen by the old state and the flag flips afterwards; swapping the two lines
  // would show the wrong mark.
  Check_Mark->setSpriteFrame(Agree ? "img_check_out.png" : "img_check_in.png");
  Agree = !Agree;
}

void Box_Terms::Set_Visible(bool visible) {
  if (Background) Background->setVisible(visible);
}

bool Box_Terms::Get_Visible() const { return Background && Background->isVisible(); }

std::unique_ptr<engine::Scene> Scene_Term::createScene() { return Create_Screen_Scene<Scene_Term>(); }

std::unique_ptr<Scene_Term> Scene_Term::create() { return Create_Screen<Scene_Term>(); }

bool Scene_Term::init() {
  // Every touch goes to both boxes, which test their own areas.
  auto touch = engine::EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [this](engine::Touch* t) {
    Terms_Use.Touch_Down(t->getLocation());
    Terms_Person.Touch_Down(t->getLocation());
    // Claims the touch wherever it lands, so that its moves and its end come here too.
    return true;
  };
  touch->onTouchMoved = [this](engine::Touch* t) {
    Terms_Use.Touch_Move(t->getLocation());
    Terms_Person.Touch_Move(t->getLocation());
  };
  touch->onTouchEnded = [this](engine::Touch* t) {
    Terms_Use.Touch_Up(t->getLocation());
    Terms_Person.Touch_Up(t->getLocation());
  };
  touch->onTouchCancelled = touch->onTouchEnded;
  addEventListener(std::move(touch));
  auto keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [this](engine::KeyCode k) { Key_Released(k); };
  addEventListener(std::move(keys));

  Done = false;
  Quit = false;
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");
  Terms_Use.Init_Box_Terms(this, 0, "Terms_Use.txt", G.Screen_Center_X, 0.8f * G.Screen_Height, 10);
  Terms_Person.Init_Box_Terms(this, 1, "Terms_Person.txt", G.Screen_Center_X, 0.3f * G.Screen_Height, 10);
  return true;
}

void Scene_Term::updateTime_Process(float) {
  // The step comes from the shared clock reading and not from the engine's argument. It is taken
  // before the Done test so that the reading stays current while the scene fades out.
  float dt = Get_Time_Delta();
  if (Done) return;
  Terms_Use.Process(dt);
  Terms_Person.Process(dt);
  if (!Terms_Use.Get_Agree() || !Terms_Person.Get_Agree()) return;
  // Set before anything else happens, so that the agreement is saved and the next scene requested
  // only once, although this runs again during the fade.
  Done = true;
  Save_Terms_Agree();
  // Asked only now, after both agreements, because the daily bonus check records its answer in a
  // file. With no bonus scene installed the tower takes its place.
  std::unique_ptr<engine::Scene> next = G.Info.Get_Daily_Jewel() ? Make_Scene(Factories().Daily_Bonus) : nullptr;
  if (!next) next = Make_Scene(Factories().Tower);
  if (!next) {
    engine::log("===>> Scene_Term: no tower scene is installed");
    return;
  }
  engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, std::move(next)));
}

// The back key ends the game without saving an agreement, so ticks made so far are lost. Quit
// keeps a second release from ending it twice.
void Scene_Term::Key_Released(engine::KeyCode key) {
  if (key != engine::KeyCode::BACK || Quit) return;
  Quit = true;
  engine::Director::getInstance()->end();
}

void Scene_Term::Save_Terms_Agree() {
  int32_t value = kAgreedValue;
  if (!engine::writeFileAtomically(g_Get_File_Path("Terms.txt"), &value, sizeof value))
    engine::log("===>> Terms.txt cannot be written; the terms will be shown again");
}
