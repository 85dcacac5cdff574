/*
 * Moves keyboard focus between the targets a screen offers and draws a ring around the current
 * one. The target list is passed in anew for each key and frame, so focus is remembered by id and
 * turned back into an index each time. Keys change focused_ and shown_, while update() brings the
 * ring's node in line with them once a frame.
 */
#include "engine/focus.h"

#include <cmath>
#include <limits>

#include "engine/layer_color.h"
#include "engine/node.h"

namespace engine {

const char* const FocusRing::kNodeName = "focus_ring";

namespace {

// Gold, as the stars: it reads on the dark background and on every button colour.
constexpr Color4B kRingColour{255, 204, 64, 255};

Vec2 centre(const Rect& r) { return Vec2(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2); }

// Leaves move unset for other keys, so it may be read only when this returns true.
bool moveFor(KeyCode key, FocusMove& move) {
  switch (key) {
    case KeyCode::UP_ARROW: move = FocusMove::UP; return true;
    case KeyCode::DOWN_ARROW: move = FocusMove::DOWN; return true;
    case KeyCode::LEFT_ARROW: move = FocusMove::LEFT; return true;
    case KeyCode::RIGHT_ARROW: move = FocusMove::RIGHT; return true;
    default: return false;
  }
}

// The ring: four bars around the box, so that the button inside stays as it is.
std::unique_ptr<Node> makeRing() {
  auto ring = Node::create();
  ring->setName(FocusRing::kNodeName);
  // Tags 0 to 3 match the indices of bars in shapeRing(), which also replaces the 1 by 1 size.
  for (int i = 0; i < 4; ++i) ring->addChild(LayerColor::create(kRingColour, 1, 1), 0, i);
  return ring;
}

// A box of 100 by 40 at (50,50) gives an outer frame of 124 by 64 at (38,38): the top bar sits at
// y 96 and the right one at x 156, 6 units clear of the box.
void shapeRing(Node* ring, const Rect& box) {
  const float m = FocusRing::kMargin, t = FocusRing::kThickness;
  float x = box.origin.x - m - t, y = box.origin.y - m - t;
  float w = box.size.width + 2 * (m + t), h = box.size.height + 2 * (m + t);
  const Rect bars[4] = {Rect(x, y, w, t), Rect(x, y + h - t, w, t), Rect(x, y, t, h), Rect(x + w - t, y, t, h)};
  for (int i = 0; i < 4; ++i) {
    Node* bar = ring->getChildByTag(i);
    if (!bar) continue;
    bar->setPosition(bars[i].origin);
    bar->setContentSize(bars[i].size);
  }
}

}  // namespace

int FocusRing::nearest(const std::vector<FocusTarget>& targets, int from, FocusMove move) {
  if (from < 0 || from >= static_cast<int>(targets.size())) return -1;
  const Vec2 c = centre(targets[from].box);
  int best = -1;
  float bestScore = std::numeric_limits<float>::max();
  for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
    if (i == from) continue;
    Vec2 d = centre(targets[i].box) - c;
    float along = 0, across = 0;
    switch (move) {
      case FocusMove::UP: along = d.y; across = d.x; break;
      case FocusMove::DOWN: along = -d.y; across = d.x; break;
      case FocusMove::LEFT: along = -d.x; across = d.y; break;
      case FocusMove::RIGHT: along = d.x; across = d.y; break;
    }
    if (along < 1) continue;  // not that way (y is up in design units)
    // Going right, a target 100 away and level scores 100, while one 60 away but 30 higher scores
    // 120, so the level one wins. On equal scores the earlier target stays.
    float score = along + 2 * std::fabs(across);
    if (score < bestScore) {
      bestScore = score;
      best = i;
    }
  }
  return best;
}

int FocusRing::preferred(const std::vector<FocusTarget>& targets) {
  int best = -1;
  for (int i = 0; i < static_cast<int>(targets.size()); ++i)
    if (best < 0 || targets[i].priority > targets[best].priority) best = i;
  return best;
}

int FocusRing::indexOf(const std::vector<FocusTarget>& targets, const void* id) const {
  if (!id) return -1;
  for (int i = 0; i < static_cast<int>(targets.size()); ++i)
    if (targets[i].id == id) return i;
  return -1;
}

bool FocusRing::keyPressed(KeyCode key, const std::vector<FocusTarget>& targets) {
  if (targets.empty()) return false;
  FocusMove move;
  bool arrow = moveFor(key, move);
  bool press = key == KeyCode::ENTER || key == KeyCode::SPACE;
  if (!arrow && !press) return false;
  // The focused target may be gone from this list; the key then starts from the preferred one.
  int at = indexOf(targets, focused_);
  if (at < 0) at = preferred(targets);
  // The first key after the pointer was used only shows where focus is.
  if (!shown_) {
    shown_ = true;
    focused_ = targets[at].id;
    if (targets[at].reveal) targets[at].reveal();
    return true;
  }
  if (arrow) {
    int next = nearest(targets, at, move);
    // With nothing that way focus stays put, but the target is revealed again and the key still
    // counts as used.
    if (next >= 0) at = next;
    focused_ = targets[at].id;
    if (targets[at].reveal) targets[at].reveal();
    return true;
  }
  focused_ = targets[at].id;
  std::function<void()> action = targets[at].press;  // the press may change the screen
  if (action) action();
  return true;
}

void FocusRing::update(Scene* scene, const std::vector<FocusTarget>& targets) {
  // A new scene clears the focus but not shown_, so a visible ring carries over and starts on the
  // new screen's preferred target.
  if (scene != scene_) {
    scene_ = scene;
    focused_ = nullptr;
  }
  if (!scene) return;
  int at = indexOf(targets, focused_);
  // An empty list leaves focused_ alone, so focus is kept while the ring is hidden and nothing is
  // collected.
  if (at < 0 && !targets.empty()) {
    at = preferred(targets);
    focused_ = targets[at].id;
  }
  placeRing(scene, shown_ && at >= 0 ? &targets[at] : nullptr);
}

void FocusRing::placeRing(Scene* scene, const FocusTarget* target) {
  // Looked up by name each time and not held, because the ring belongs to the scene and a stored
  // pointer could outlive it.
  Node* ring = scene->getChildByName(kNodeName);
  if (!target) {
    // Hidden, not removed, so the same node serves when focus shows again.
    if (ring) ring->setVisible(false);
    return;
  }
  if (!ring) ring = scene->addChild(makeRing(), kZOrder);
  ring->setVisible(true);
  shapeRing(ring, target->box);
}

}  // namespace engine
