#include "maze/stage_notes.h"

#include <initializer_list>

#include "app/globals.h"
#include "engine/actions.h"
#include "engine/camera.h"
#include "engine/design_size.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "maze/daily_play.h"
#include "maze/scene_stage.h"
#include "maze/stage.h"

namespace {
using engine::kDesignHeight;
using engine::kDesignWidth;
constexpr float kNoteLift = 40;     // design units above the design area's lower edge to the lowest line
constexpr float kNoteSpacing = 42;  // between two notes
constexpr float kCueSpacing = 55;   // from the line under the swipe cue to the cue
constexpr float kBackingMargin = 24;  // the backing reaches this far above the highest line's middle
constexpr float kTextWidth = 660;   // a longer line is drawn smaller to fit
constexpr int kSwipeCueText = 133;  // "Swipe to run"
constexpr int kNoteText[NOTE_KINDS] = {kSwipeCueText, 134, 135, 136, 137};
// The notes in the order they stand, lowest first.
constexpr int kNoteOrder[] = {NOTE_ESCAPE, NOTE_MOVE, NOTE_WARP, NOTE_TURNED};

std::unique_ptr<engine::Label> Note_Label(const char* text, float size) {
  auto label = engine::Label::createWithSystemFont(text, "Arial", size, engine::Size(), engine::TextHAlignment::CENTER);
  label->setTextColor(engine::Color4B(kStageLabelColor.r, kStageLabelColor.g, kStageLabelColor.b, 255));
  label->enableOutline(engine::Color4B(kStageBackColor.r, kStageBackColor.g, kStageBackColor.b, 255), 3);
  const float w = label->getContentSize().width;
  if (w > kTextWidth) label->setScale(kTextWidth / w);
  return label;
}

// Where a point of the maze shows on the screen with the view where it is now: the view's
// origin off it, and a turned maze turned 45 degrees anticlockwise about its middle.
engine::Vec2 On_Screen(Stage& stage, const engine::Vec2& p) {
  const engine::Vec2 view = stage.Get_Camera_Pos();
  if (G.Info.Get_MAP_INFO()->Rotation == 0) return p - view;
  const engine::Vec2 m = stage.Maze_Centre();
  const float c = 0.70710678f;
  const engine::Vec2 d = p - m;
  return m - view + engine::Vec2(d.x * c - d.y * c, d.x * c + d.y * c);
}

// A designer's quick try and the autoplay leave the player's record of notes alone.
void Keep_Seen(const Seen_Notes& seen) {
  if (!G.Info.Get_File_Untouched()) Save_Seen_Notes(seen);
}

bool Holds_Exit(Stage& stage, int type) {
  for (int i = 0; i < stage.Get_MAZE_OBJECT_Total(); ++i) {
    const Maze_Object* o = stage.Get_MAZE_OBJECT(i);
    if (o && o->Type == type && o->Block >= 0) return true;
  }
  return false;
}
}  // namespace

int Stage_Notes::Text_Of(int note) { return note >= 0 && note < NOTE_KINDS ? kNoteText[note] : -1; }

bool Stage_Notes::Stage_Teaches(Stage& stage, int note) {
  switch (note) {
    case NOTE_ESCAPE: return Holds_Exit(stage, OBJECT_ESCAPE);
    case NOTE_MOVE: return Holds_Exit(stage, OBJECT_MOVE);
    case NOTE_WARP: return Holds_Exit(stage, OBJECT_WARP);
    case NOTE_TURNED: return G.Info.Get_MAP_INFO()->Rotation != 0;
    default: return false;
  }
}

void Stage_Notes::Build(engine::Node* scene, int z) {
  Scene = scene;
  Z = z;
}

engine::Label* Stage_Notes::Get_Note_Label(int line) const {
  return line >= 0 && line < static_cast<int>(Note_Labels.size()) ? Note_Labels[static_cast<size_t>(line)] : nullptr;
}

bool Stage_Notes::Showing() const {
  if (Swipe_Cue && Swipe_Cue->isVisible()) return true;
  if (Backing && Backing->isVisible()) return true;
  for (engine::Label* label : Note_Labels)
    if (label->isVisible()) return true;
  return false;
}

// Once, when play first begins: the opening and its tour are over by then.
void Stage_Notes::Begin(Stage& stage) {
  Begun = true;
  Swipes_At_Begin = stage.Get_Swipe_Count();
  if (!Scene) return;
  Load_Seen_Notes(Seen);
  const bool first_stage = G.Info.Get_Stage_Select() == 1 && !Get_Daily_Play();
  const float cx = G.Screen_Center_X, bottom = G.Screen_Center_Y - kDesignHeight * 0.5f;
  float y = bottom + kNoteLift;
  float top = bottom + kNoteLift;  // the highest line's middle
  bool marked = false;
  for (int note : kNoteOrder) {
    if (Seen.Has(note) || !Stage_Teaches(stage, note)) continue;
    auto label = Note_Label(G.Text.Get_Text(kNoteText[note]), 28);
    label->setPosition(cx, y);
    top = y;
    y += kNoteSpacing;
    Note_Labels.push_back(Scene->addChild(std::move(label), Z));
    Shown.push_back(note);
    // Seen once shown: a stage left at once does not show it again.
    Seen.Mark(note);
    marked = true;
    engine::log("===>> Stage : note %d shown for the first time", note);
  }
  if (first_stage && !Seen.Has(NOTE_SWIPE)) {
    auto cue = Note_Label(G.Text.Get_Text(kSwipeCueText), 40);
    top = Shown.empty() ? bottom + kNoteLift : top + kCueSpacing;
    cue->setPosition(cx, top);
    cue->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.6f, 140), engine::FadeTo::create(0.6f, 255))));
    Swipe_Cue = Scene->addChild(std::move(cue), Z);
    Show_Swipe_Arrow(stage);
  }
  if (!Shown.empty() || Swipe_Cue) {
    // A band of the screen's colour under the lines, so that they read over any maze.
    const float height = top - bottom + kBackingMargin;
    auto band = engine::Sprite::create();
    band->setColor(kStageBackColor);
    band->setOpacity(225);
    band->setColorRect({kDesignWidth, height});
    band->setAnchorPoint({0.5f, 0});
    band->setPosition(cx, bottom);
    Backing = Scene->addChild(std::move(band), Z - 1);
    // Where the character would stand under the band, it all goes to the head of the play view.
    const Maze_Object* entrance = stage.Get_MAZE_OBJECT(0);
    const float half_cell = G.Info.Get_Block_Width() * 0.5f;
    if (entrance && stage.Get_MAZE_BLOCK(entrance->Block) &&
        On_Screen(stage, stage.Get_Block_Center(entrance->Block)).y - half_cell < bottom + height) {
      const float head = G.Screen_Center_Y + kDesignHeight * 0.5f - kStageBarHeight;
      const float shift = head - height - bottom;
      for (engine::Node* n : std::initializer_list<engine::Node*>{Backing, Swipe_Cue})
        if (n) n->setPositionY(n->getPositionY() + shift);
      for (engine::Label* label : Note_Labels) label->setPositionY(label->getPositionY() + shift);
    }
  }
  if (marked) Keep_Seen(Seen);
}

// A large arrow that runs out of the entrance cell along an open way, in the
// maze's own space so that it sits by the character on any view.
void Stage_Notes::Show_Swipe_Arrow(Stage& stage) {
  engine::Node* layer = stage.Get_Maze_Layer();
  const Maze_Object* entrance = stage.Get_MAZE_OBJECT(0);
  const Maze_Block* cell = entrance ? stage.Get_MAZE_BLOCK(entrance->Block) : nullptr;
  if (!layer || !cell) return;
  const Map_Info& m = *G.Info.Get_MAP_INFO();
  int way = -1;
  for (int d = 0; d < 4 && way < 0; ++d) {
    int column = entrance->Block % m.Cols, row = entrance->Block / m.Cols;
    const bool inside = d == DIR_UP ? row > 0 : d == DIR_DOWN ? row + 1 < m.Rows : d == DIR_LEFT ? column > 0 : column + 1 < m.Cols;
    if (inside && cell->Line[d].Line == 0) way = d;
  }
  if (way < 0) return;
  static const engine::Vec2 step[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  const float angle[4] = {0, 180, 270, 90};  // the picture points up
  const float cell_size = m.Cols > 0 ? static_cast<float>(m.Width) / static_cast<float>(m.Cols) : 60;
  const engine::Vec2 centre = stage.Get_Block_Center(entrance->Block);
  const engine::Vec2 near = centre + step[way] * (cell_size * 0.9f);
  const engine::Vec2 far = centre + step[way] * (cell_size * 2.0f);
  auto arrow = engine::Sprite::createWithSpriteFrameName("img_arrpw.png");
  arrow->setRotation(angle[way]);
  arrow->setScale(2.0f * stage.Get_Display_Scale());
  arrow->setColor(kStageLabelColor);
  arrow->setPosition(near);
  if (G.Option.Get_Reduced_Motion())
    // It stands beside the character and only fades in and out.
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.6f, 110), engine::FadeTo::create(0.6f, 255))));
  else
    arrow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(0.7f, far), 0.5f), engine::FadeTo::create(0.25f, 0),
        engine::Place::create(near), engine::FadeTo::create(0.25f, 255), engine::DelayTime::create(0.3f))));
  Swipe_Arrow = layer->addChild(std::move(arrow), 50);
  Swipe_Arrow->setCameraMask(layer->getCameraMask(), true);
}

void Stage_Notes::Put_Away() {
  Away = true;
  if (Swipe_Cue) {
    Swipe_Cue->stopAllActions();
    Swipe_Cue->setVisible(false);
    // The cue has done its work only once the player has swiped.
    Seen.Mark(NOTE_SWIPE);
    Keep_Seen(Seen);
  }
  if (Swipe_Arrow) {
    Swipe_Arrow->stopAllActions();
    Swipe_Arrow->setVisible(false);
  }
  for (engine::Label* label : Note_Labels) label->setVisible(false);
  if (Backing) Backing->setVisible(false);
}

void Stage_Notes::Update(Stage& stage) {
  if (Away) return;
  if (!Begun) {
    if (stage.Get_State() == STAGE_PLAY) Begin(stage);
    return;
  }
  if (stage.Get_Swipe_Count() != Swipes_At_Begin) Put_Away();
}
