/*
 * Runs the scrolling tower of stage doors between two fixed bars. The y of Floor_Layer is the
 * scroll position: 0 shows floor 0 and larger values bring up later floors. Touches, wheel, keys
 * and glides move it through Slider, and Floor_Process then builds or shows the floors around the
 * view, so nodes are made only as needed. Run is off while the daily card is up or another scene
 * is taking over, and Leaving stays set once a replacement has begun. updateTime_Process drives
 * all this each frame.
 */
#include "menus/scene_main.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/globals.h"
#include "app/launch.h"
#include "app/leave_for_tower.h"
#include "app/picture_button.h"
#include "app/screen_factory.h"
#include "engine/actions.h"
#include "engine/design_size.h"
#include "engine/director.h"
#include "engine/event.h"
#include "engine/focus.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "engine/transition.h"
#include "host/host_bridge.h"

namespace {

constexpr engine::Color3B kBackground(38, 31, 37);
constexpr engine::Color3B kCream(229, 221, 174);
constexpr float kBarWidth = engine::kDesignWidth;  // the bars span the design area
constexpr float kButtonGap = 25;
constexpr float kFlipSeconds = 0.3f;
constexpr int kTopBarZ = 999;
// The band above the title: the jewels, the stars and the jump button.
constexpr float kStatusDrop = 52;         // the row's centre below the bar's top edge
constexpr float kStatusLeft = 90;         // the jewel's centre
constexpr float kStatusGap = 190;         // from the jewel to the star
constexpr float kStatusFontSize = 28;
constexpr float kStatusIconScale = 0.5f;
constexpr float kStatusStarScale = 0.3f;
constexpr float kJumpScale = 0.55f;
constexpr float kGlideRate = 9;           // of the way left, each second
// Design units the tower's title and subtitle may take, left of the top bar's buttons.
constexpr float kTitleWidth = 244;


// A plain coloured bar without a picture. The anchor decides which edge the position fixes: the
// top bar hangs from the screen's top and the bottom bar stands on its lower edge.
std::unique_ptr<engine::Sprite> Make_Bar(float height, const engine::Vec2& anchor, const engine::Vec2& position) {
  auto bar = engine::Sprite::create();
  bar->setColorRect(engine::Size(kBarWidth, height));
  bar->setColor(kBackground);
  bar->setAnchorPoint(anchor);
  bar->setPosition(position);
  return bar;
}

}  // namespace

// The static lives inside the function, so it is ready whenever start-up code first asks for it.
// It is empty until a shop is installed, which init tests before calling it.
Tower_Shop_Maker& Tower_Shop_Factory() {
  static Tower_Shop_Maker maker;
  return maker;
}

std::unique_ptr<engine::Scene> Scene_Main::createScene() { return Create_Screen_Scene<Scene_Main>(); }

std::unique_ptr<Scene_Main> Scene_Main::create() { return Create_Screen<Scene_Main>(); }

Scene_Main::~Scene_Main() {
  // A tower destroyed without its clean-up still must not leave the banner client pointing at it.
  if (G.RB.Get_Banner() && G.RB.Get_Banner()->getParent() == Floor_Layer) G.RB.Clean_Banner();
}

bool Scene_Main::init() {
  Glow = nullptr;
  // Back on the tower, no daily maze is being played.
  Stop_Daily_Play();
  Daily.Init_Popup_Daily(this);
  addChild(engine::LayerColor::create(engine::Color4B(kBackground, 255), G.Screen_Width, G.Screen_Height));
  Floor_Layer = addChild(engine::Layer::create());
  Floor_Layer->setPosition(0, 0);

  // The empty parentheses zero the entries; a null Floor is how Load_Floor knows that a floor
  // isn't built yet.
  Floors.reset(new Floor_Info[kFloorCount]());
  Floor_Height = kFloorHeight;
  Visible_Floor_Count = static_cast<int>(G.Screen_Height / kFloorStrip);
  Top_Floor = 0;
  // Matches no floor, so the first Floor_Process is sure to lay out the view.
  Last_Top_Floor = -1;

  // The banner takes a floor's slot and pushes the floors after it one slot
  // down, so with a banner the tower is one slot longer: without it the last
  // floor would end up under the bottom bar.
  float limit = kFloorHeight * (kFloorCount - 1) - G.Screen_Height + kReferenceDrop + kBottomBarHeight + 20;
  if (G.RB.Get_Banner_Count() > 0) limit += kFloorHeight;
  Slider.Init_ZK_SLID(Floor_Layer, 1, limit);

  // Stage 9 gives (9 - 1) / 4 = 2, the floor with doors 9 to 12. Set_Floor has to come after
  // Init_ZK_SLID, because it scrolls through the slider.
  Banner_Floor = (G.Info.Get_Stage() - 1) / 4;
  Set_Floor(Banner_Floor);
  if (Banner_Floor < 0) Banner_Floor = 0;

  // The banner is a child of the floor layer, so it scrolls along with the floors.
  G.RB.Make_Banner(Floor_Layer);
  G.RB.Set_Position(G.Screen_Center_X, (G.Screen_Height - kReferenceDrop) - Banner_Floor * kFloorHeight);

  Build_Top_Bar();
  Build_Bottom_Bar();

  // Without an installed factory Shop stays null, which its users check for.
  if (Tower_Shop_Factory()) Shop = Tower_Shop_Factory()(this);
  schedule([this](float dt) { updateTime_Process(dt); }, "updateTime_Process");

  if (Host_Offers(Host_Service::Sign_In) && G.Get_GooglePlay_Auto_LogIn() == 0) {
    // Set before the call and kept in G, so coming back to the tower doesn't start the sign-in
    // again.
    G.Set_GooglePlay_Auto_LogIn(1);
    Google_AutoLogIn();
  }
  return true;
}

void Scene_Main::Build_Top_Bar() {
  Top_Bar = addChild(Make_Bar(kTopBarHeight, {0.5f, 1}, {G.Screen_Center_X, G.Screen_Height}), kTopBarZ);
  float bw = Top_Bar->getContentSize().width, bh = Top_Bar->getContentSize().height;

  auto title = engine::Label::createWithSystemFont(G.Text.Get_Text(40), "Arial", 42);
  title->setTextColor(engine::Color4B(255, 255, 255, 255));
  title->setAnchorPoint({0, 0});
  title->setPosition(0.1f * bw, 0.33f * bh);
  // A title 488 wide is drawn at 244 / 488 = 0.5. The anchor is at its left end, so the text
  // shrinks towards the margin.
  if (title->getContentSize().width > kTitleWidth) title->setScale(kTitleWidth / title->getContentSize().width);
  Title_Label = Top_Bar->addChild(std::move(title));

  // The title and subtitle keep left of the three buttons: a longer one is drawn smaller.
  auto subtitle = engine::Label::createWithSystemFont(G.Text.Get_Text(41), "Arial", 24, engine::Size(),
                                                      engine::TextHAlignment::LEFT);
  if (subtitle->getContentSize().width > kTitleWidth)
    subtitle->setScale(kTitleWidth / subtitle->getContentSize().width);
  subtitle->setTextColor(engine::Color4B(kCream, 255));
  subtitle->setAnchorPoint({0, 1});
  subtitle->setPosition(0.1f * bw, 0.32f * bh);
  Subtitle_Label = Top_Bar->addChild(std::move(subtitle));

  // Centred on the bar rather than on the screen, so that it stays under the bar on a wide screen.
  auto line = engine::Sprite::createWithSpriteFrameName("img_line.png");
  line->setPosition(bw / 2, 0);
  Top_Bar->addChild(std::move(line));

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  Top_Menu = Top_Bar->addChild(std::move(menu), 1);

  auto shop = Make_Picture_Button("btn_red.png", "icon_shop.png", [this](engine::Node* s) { Callback_Shop(s); });
  float sw = shop->getContentSize().width, sh = shop->getContentSize().height;
  // The button's edges end up 40 from the bar's right side and 40 from its bottom. The video and
  // daily buttons are placed from this point in steps of 1.1 button widths, which leaves a tenth
  // of a width between neighbours.
  engine::Vec2 shop_at(kBarWidth - sw / 2 - 40, sh / 2 + 40);
  shop->setPosition(shop_at);
  Top_Menu->addItem(std::move(shop));

  auto video = Make_Picture_Button("btn_hint_free.png", nullptr, [this](engine::Node* s) { Callback_AD(s); });
  video->setPosition(shop_at.x - 1.1f * sw, shop_at.y);
  Video_Button = Top_Menu->addItem(std::move(video));
  Start_Video_Pulse();
  // Has to follow the creation of Top_Menu, which receives the jump button.
  Build_Status_Row();

  // The daily maze, to the left of the video button, where it stays when the video is away.
  auto daily = Make_Picture_Button("btn_blue.png", "icon_daily.png", [this](engine::Node* s) { Callback_Daily(s); });
  daily->setPosition(shop_at.x - 2.2f * sw, shop_at.y);
  Daily_Button = Top_Menu->addItem(std::move(daily));
  if (!Has_Daily_Stage_Maker()) {
    Daily_Button->setVisible(false);
    Daily_Button->setEnabled(false);
  }
  // Kept for Video_Process, which polls for a video only when the host offers the service. Until
  // one is ready the button is hidden.
  Video_Offered = Host_Offers(Host_Service::Rewarded_Video);
  if (!Video_Offered || !isMediatedVideoAdReadyJNI()) {
    Video_Button->setVisible(false);
    Video_Button->setEnabled(false);
  }
}

void Scene_Main::Build_Status_Row() {
  const float bh = Top_Bar->getContentSize().height;
  // Measured down from the bar's top edge. The icons' centres lie at x 90 and 280, and each number
  // starts 34 to the right of its icon, at 124 and 314.
  const float y = bh - kStatusDrop;
  auto jewel = engine::Sprite::createWithSpriteFrameName("icon_hint.png");
  jewel->setScale(kStatusIconScale);
  jewel->setPosition(kStatusLeft, y);
  Top_Bar->addChild(std::move(jewel));
  auto jewels = engine::Label::createWithSystemFont("", "Arial", kStatusFontSize);
  jewels->setAnchorPoint({0, 0.5f});
  jewels->setPosition(kStatusLeft + 34, y);
  Jewel_Count = Top_Bar->addChild(std::move(jewels));
  auto star = engine::Sprite::createWithSpriteFrameName("img_star_big.png");
  star->setScale(kStatusStarScale);
  star->setPosition(kStatusLeft + kStatusGap, y);
  Top_Bar->addChild(std::move(star));
  auto stars = engine::Label::createWithSystemFont("", "Arial", kStatusFontSize);
  stars->setAnchorPoint({0, 0.5f});
  stars->setPosition(kStatusLeft + kStatusGap + 34, y);
  Star_Count = Top_Bar->addChild(std::move(stars));
  for (engine::Label* l : {Jewel_Count, Star_Count}) l->setTextColor(engine::Color4B(kCream, 255));

  // The jump button, at the right of the band: to the newest open door and back to the first.
  auto jump = Make_Picture_Button("btn_blue.png", "icon_jump.png", [this](engine::Node* s) { Callback_Jump(s); });
  jump->setScale(kJumpScale);
  // The content size ignores the scale, so it is multiplied in here. A picture 100 wide has its
  // centre 40 + 27.5 from the bar's right edge.
  jump->setPosition(kBarWidth - 40 - jump->getContentSize().width * kJumpScale / 2, y);
  Jump_Button = Top_Menu->addItem(std::move(jump));
  // The two labels were made empty and get their first numbers here.
  Refresh_Status_Row();
}

// Runs every frame, so a jewel gained anywhere shows up without a message. The labels are touched
// only when their text changes.
void Scene_Main::Refresh_Status_Row() {
  if (!Jewel_Count) return;
  const int jewels = G.Info.Get_Jewel();
  if (jewels != Shown_Jewels) {
    Shown_Jewels = jewels;
    Jewel_Count->setString(std::to_string(jewels));
  }
  int won = 0;
  // Each stage counts for at most 3, so the sum can't pass the total shown after the slash.
  for (int s = 1; s <= kStageCount; ++s) won += std::min<int>(G.Info.Get_Stage_Star(static_cast<uint16_t>(s)), 3);
  const std::string stars = std::to_string(won) + " / " + std::to_string(3 * kStageCount);
  if (Star_Count->getString() != stars) Star_Count->setString(stars);
}

// The scroll that brings a floor to rest just above the middle. A floor that lies in the upper
// half without scrolling gets 0; others get their lower edge at h / 2 plus the bottom bar. With h
// 1000, floors 200 high and a bar of 100, floor 6 needs 1200 + 500 - 900 = 800, which puts its
// edge at 1000 - 1200 + 800 = 600. The banner's extra slot is not counted.
float Scene_Main::Floor_Scroll_Y(int floor) const {
  float h = G.Screen_Height - kReferenceDrop;
  float y = h / 2 >= kFloorHeight * floor ? 0 : kFloorHeight * floor + h / 2 - (h - kBottomBarHeight);
  // The tower scrolls no further than its last floor.
  const float limit = Slider.Get_Limit();
  // std::clamp needs its lower bound first, and the limit is negative when the whole tower fits on
  // the screen; min and max keep the bounds in order either way.
  return std::clamp(y, std::min(0.0f, limit), std::max(0.0f, limit));
}

// Only records the target; Glide_Process does the moving, frame by frame. A new call during a
// glide simply changes its goal.
void Scene_Main::Glide_To(float y) {
  Gliding = true;
  Glide_Target = y;
}

void Scene_Main::Glide_To_Newest() {
  // The clamp keeps the floor valid for a stage number below 1 or past the last door.
  const int newest = std::clamp(G.Info.Get_Stage(), 1, kFloorCount * kDoorsPerFloor);
  Glide_To(Floor_Scroll_Y((newest - 1) / kDoorsPerFloor));
}

void Scene_Main::Glide_To_First() { Glide_To(0); }

void Scene_Main::Callback_Jump(engine::Node*) {
  if (!Run || Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  // Less than half a floor from the newest floor's resting place counts as being there. The button
  // then leads back to the first floor, unless the newest door is itself on floor 0.
  const int newest_floor = (std::clamp(G.Info.Get_Stage(), 1, kFloorCount * kDoorsPerFloor) - 1) / kDoorsPerFloor;
  const float here = Floor_Layer->getPositionY();
  // Already at the newest door (or heading there): back to the first.
  if (std::fabs(here - Floor_Scroll_Y(newest_floor)) < kFloorHeight / 2 && newest_floor > 0)
    Glide_To_First();
  else
    Glide_To_Newest();
}

// Covers a share of the remaining way each frame, so the glide starts fast and settles softly. At
// 60 frames a second the share is 9 / 60 = 0.15: with 100 left it moves 15, then 12.75. Below one
// unit it steps right onto the target.
void Scene_Main::Glide_Process(float dt) {
  if (!Gliding) return;
  // The player's finger wins: a drag ends the glide for good.
  if (Slider.Is_Dragging()) {
    Gliding = false;
    return;
  }
  const float here = Floor_Layer->getPositionY();
  // Reduced motion: the same glide, four times as quick.
  const float rate = G.Option.Get_Reduced_Motion() ? kGlideRate * 4 : kGlideRate;
  // Capped at the full way, since after a long frame, say 0.2 seconds, 0.2 * 9 = 1.8 would carry
  // the tower past its target.
  const float step = (Glide_Target - here) * std::min(1.0f, dt * rate);
  const float before = here;
  Slider.Set_Pos_Y(std::fabs(Glide_Target - here) < 1 ? Glide_Target : here + step);
  // Done at the target, or where the tower's range stops it short.
  if (std::fabs(Floor_Layer->getPositionY() - Glide_Target) < 0.5f || Floor_Layer->getPositionY() == before)
    Gliding = false;
}

void Scene_Main::Build_Bottom_Bar() {
  Bottom_Bar = addChild(Make_Bar(kBottomBarHeight, {0.5f, 0}, {G.Screen_Center_X, 0}), kTopBarZ);
  float bw = Bottom_Bar->getContentSize().width, bh = Bottom_Bar->getContentSize().height;
  auto line = engine::Sprite::createWithSpriteFrameName("img_line.png");
  line->setPosition(bw / 2, kBottomBarHeight);
  Bottom_Bar->addChild(std::move(line));

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  Bottom_Menu = Bottom_Bar->addChild(std::move(menu), 1);

  struct Button_Def {
    const char* picture;
    const char* icon;
    void (Scene_Main::*action)(engine::Node*);
    bool shown;
  };
  // A host without the service behind a button (a browser has no leaderboard) leaves the
  // button out; the others close up, centred.
  const Button_Def defs[] = {
      {"btn_blue.png", "icon_option.png", &Scene_Main::Callback_Option, true},
      {"btn_blue.png", "icon_rank.png", &Scene_Main::Callback_Rank, Host_Offers(Host_Service::Leaderboard)},
      {"btn_blue.png", "icon_achive.png", &Scene_Main::Callback_Achievement, Host_Offers(Host_Service::Achievements)},
      {"btn_blue.png", "icon_share.png", &Scene_Main::Callback_Share, true},
      {"btn_moregame.png", nullptr, &Scene_Main::Callback_MoreGame, Host_Offers(Host_Service::More_Games)},
  };
  // The shown buttons are counted first, because the place of the first one depends on the width
  // of the whole row.
  int count = 0;
  for (const Button_Def& def : defs) count += def.shown ? 1 : 0;
  float w = 0, x0 = 0;
  int k = 0;
  for (const Button_Def& def : defs) {
    if (!def.shown) continue;
    // A copy for the lambda to hold, because the table is local and is gone when the button is
    // pressed.
    auto action = def.action;
    auto item = Make_Picture_Button(def.picture, def.icon, [this, action](engine::Node* s) { (this->*action)(s); });
    if (k == 0) {
      w = item->getContentSize().width;
      // Centre of the first button, taking the first one's width for all. Four buttons 100 wide
      // with gaps of 25 span 475, so the centres lie at -187.5, -62.5, 62.5 and 187.5 from the
      // middle.
      x0 = bw / 2 - (count * w + (count - 1) * kButtonGap) / 2 + w / 2;
    }
    item->setPosition(x0 + k * (w + kButtonGap), bh / 2);
    Bottom_Menu->addItem(std::move(item));
    ++k;
  }
}

// Also called again after a reward, so the old loop is stopped and the scale reset first;
// otherwise two loops would pull at the same scale. One beat takes 0.7 seconds.
void Scene_Main::Start_Video_Pulse() {
  Video_Button->stopAllActions();
  Video_Button->setScale(1);
  Video_Button->runAction(engine::RepeatForever::create(engine::Sequence::create(
      engine::ScaleTo::create(0.3f, 1.1f), engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(0.2f))));
}

void Scene_Main::onEnterTransitionDidFinish() {
  engine::Layer::onEnterTransitionDidFinish();
  // Input starts only now, so a touch during the transition can't open a door.
  Enable_Input();
  Set_Run(true);
  // The flag in G keeps later visits to the tower from asking for the banner again.
  if (G.No_Ad == 0 && G.Banner_Ad_Shown == 0) {
    ShowADMob();
    G.Banner_Ad_Shown = 1;
  }
}

void Scene_Main::Enable_Input() {
  // Once the flag is set, a further call adds no second set of listeners, which would handle each
  // touch twice.
  if (Input_Enabled) return;
  Add_Screen_Input(*this, Input_Enabled,
                   Screen_Keys{[this](engine::KeyCode k) { Key_Pressed(k); }, [this](engine::KeyCode k) { Key_Released(k); }},
                   Screen_Touches{[this](engine::Vec2 p) { Touch_Began(p); }, [this](engine::Vec2 p) { Touch_Moved(p); },
                                  [this](engine::Vec2 p) { Touch_Ended(p); }, nullptr});
  auto wheel = engine::EventListenerMouseWheel::create();
  // The wheel turned away from the player (dy > 0) goes back towards floor 0.
  wheel->onScroll = [this](float dy) {
    if (Run) Scroll_By(-dy * kWheelStep);
  };
  addEventListener(std::move(wheel));
  auto focus = engine::EventListenerFocus::create();
  focus->onCollect = [this](std::vector<engine::FocusTarget>& out) { Collect_Door_Focus(out); };
  addEventListener(std::move(focus));
}

// Every open door is a focus target, built or not; focus starts on the newest one and
// scrolls the tower to keep the focused door between the bars.
void Scene_Main::Collect_Door_Focus(std::vector<engine::FocusTarget>& out) {
  if (!Run || Leaving) return;
  const int reached = std::min(G.Info.Get_Stage(), kFloorCount * kDoorsPerFloor);
  const float layer = Floor_Layer->getPositionY();
  const float side = kFloorStrip;
  for (int n = 1; n <= reached; ++n) {
    // With four doors to a floor, door 7 is floor 1, place 2.
    int f = (n - 1) / kDoorsPerFloor, d = (n - 1) % kDoorsPerFloor;
    // Repeats the position Build_Door gives the sprite, because the door may not have a sprite
    // yet. Change both together, or the focus box will sit beside the door.
    float cx = G.Screen_Width / 2 - 241.5f + kDoorSpacing * d;
    float cy = Floor_Y(f) + kFloorStrip / 2 + layer;
    engine::FocusTarget t;
    t.box = engine::Rect(cx - side / 2, cy - side / 2, side, side);
    // The address in Floors exists for unbuilt doors too and stays the same while the tower lives,
    // so it can serve as an identity.
    t.id = &Floors[f].Doors[d];
    t.priority = n == reached ? 1 : 0;
    t.press = [this, n] { Open_Door(n); };
    t.reveal = [this, f] { Reveal_Floor(f); };
    out.push_back(std::move(t));
  }
}

// Scrolls by the least amount that brings the strip between the bars. With a bottom bar of 100 and
// the strip's lower edge at 60, the tower moves up by 40; a strip already inside the band moves
// nothing.
void Scene_Main::Reveal_Floor(int floor) {
  float bottom = Floor_Y(floor) + Floor_Layer->getPositionY(), top = bottom + kFloorStrip;
  float band_top = G.Screen_Height - kTopBarHeight, band_bottom = kBottomBarHeight;
  if (bottom < band_bottom) Scroll_By(band_bottom - bottom);
  else if (top > band_top) Scroll_By(band_top - top);
}

void Scene_Main::cleanup() {
  // A banner that hangs under some other parent is left alone. This tower's own must go before its
  // layer does.
  if (G.RB.Get_Banner() && G.RB.Get_Banner()->getParent() == Floor_Layer) G.RB.Clean_Banner();
  engine::Layer::cleanup();
}

// The menus are switched here, while touches, wheel, keys and door focus test Run themselves. A
// new input path has to do the same, or it will act behind an open popup.
void Scene_Main::Set_Run(bool run) {
  Run = run;
  if (Top_Menu) Top_Menu->setEnabled(run);
  if (Bottom_Menu) Bottom_Menu->setEnabled(run);
}

// Null for an index outside the tower. A floor that hasn't been scrolled to yet still returns its
// entry, with no nodes in it.
const Floor_Info* Scene_Main::Get_Floor_Info(int index) const {
  if (index < 0 || index >= kFloorCount || !Floors) return nullptr;
  return &Floors[index];
}

// Jumps at once instead of gliding, to the same resting place as Floor_Scroll_Y works out.
void Scene_Main::Set_Floor(int floor) {
  Top_Floor = floor;
  float h = G.Screen_Height - kReferenceDrop;
  float y = h / 2 >= kFloorHeight * floor ? 0 : kFloorHeight * floor + h / 2 - (h - kBottomBarHeight);
  Slider.Set_Pos_Y(y);
}

// Lower edge of a floor in the layer's coordinates; later floors lie lower. With a banner on floor
// 2, floor 1 keeps its slot, while floors 2 and 3 take slots 3 and 4.
float Scene_Main::Floor_Y(int index) const {
  int shift = G.RB.Get_Banner_Count() > 0 && index >= Banner_Floor ? 1 : 0;
  return (G.Screen_Height - kReferenceDrop) - (index + shift) * kFloorHeight;
}

void Scene_Main::Load_Floor(int index, bool /*flag*/) {
  // Load_Floor_View can pass floors past the last one when the view is near the end; they are
  // dropped here.
  if (index < 0 || index >= kFloorCount) return;
  float y = Floor_Y(index);
  // The banner takes the slot of the current floor; that floor and all after it move one slot down.
  if (G.RB.Get_Banner_Count() > 0 && index == Banner_Floor)
    G.RB.Set_Position(G.Screen_Center_X, (G.Screen_Height - kReferenceDrop) - index * kFloorHeight);
  Floor_Info& floor = Floors[index];
  // A floor is built once and afterwards only moved, so a change in the banner count reaches it at
  // its next loading.
  if (floor.Floor)
    floor.Floor->setPosition(G.Screen_Center_X, y);
  else
    Build_Floor(index, y);
  floor.Floor->setVisible(true);
}

void Scene_Main::Build_Floor(int index, float y) {
  Floor_Info& floor = Floors[index];
  // Carries no picture of its own: the strip groups the doors and gives Touch_Door the floor's
  // box. Its anchor is at the bottom, so y is the floor's lower edge.
  auto strip = engine::Sprite::create();
  strip->setAnchorPoint({0.5f, 0});
  strip->setPosition(G.Screen_Center_X, y);
  strip->setContentSize(engine::Size(G.Screen_Width, kFloorStrip));
  strip->setOpacity(0);
  floor.Floor = Floor_Layer->addChild(std::move(strip));
  for (int d = 0; d < kDoorsPerFloor; ++d) {
    // Must be set before Build_Door, which reads it. With four doors to a floor, place 1 on floor
    // 2 is stage 4 * 2 + 1 + 1 = 10.
    floor.Doors[d].Stage = static_cast<uint16_t>(kDoorsPerFloor * index + d + 1);
    Build_Door(floor, d);
  }
}

// Chooses picture, stars and number from the progress at this moment; with stage 5 reached, doors
// 1 to 4 look cleared, 5 new and 6 locked. Nothing rebuilds a door later, so its look holds for
// the life of this tower.
void Scene_Main::Build_Door(Floor_Info& floor, int d) {
  Door_Info& door = floor.Doors[d];
  int n = door.Stage;
  int reached = G.Info.Get_Stage();
  // The reached stage is the one to play next, except the last stage once it has stars.
  const bool last_cleared = n == kStageCount && n <= reached && G.Info.Get_Stage_Star(static_cast<uint16_t>(n)) > 0;
  const bool current = n == reached && !last_cleared;
  const bool cleared = n < reached || last_cleared;
  const char* picture = n > reached ? "btn_stage_dis.png" : current ? "btn_stage_new.png" : "btn_stage_clear.png";
  auto sprite = engine::Sprite::createWithSpriteFrameName(picture);
  sprite->setPosition(G.Screen_Width / 2 - 241.5f + kDoorSpacing * d, kFloorStrip / 2);
  door.Door = floor.Floor->addChild(std::move(sprite));
  engine::Size size = door.Door->getContentSize();

  // Glow also records that the tower already has its one pulsing door.
  if (current && !Glow) {
    auto glow = engine::Sprite::createWithSpriteFrameName("btn_stage_new.png");
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setBlendFunc(engine::BlendFunc::screen());
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(0.5f, 222, 222, 222), engine::TintTo::create(0.3f, 10, 10, 10))));
    Glow = door.Door->addChild(std::move(glow));
  }
  if (cleared) {
    int stars = G.Info.Get_Stage_Star(static_cast<uint16_t>(n));
    // A stage passed without stars gets no strip at all.
    if (stars > 0) {
      const char* strip = stars == 3 ? "img_star_3.png" : stars == 2 ? "img_star_2.png" : "img_star_1.png";
      auto star = engine::Sprite::createWithSpriteFrameName(strip);
      star->setAnchorPoint({0.5f, 0.5f});
      star->setPosition(size.width / 2, size.height * 0.25f);
      // A count the game never writes shows nothing.
      if (stars > 3) star->setVisible(false);
      door.Star = door.Door->addChild(std::move(star), 1);
    }
  }
  // Locked doors carry no number.
  if (n <= reached) {
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%d", n);
    auto label = engine::Label::createWithSystemFont(G.Text_Buffer, "Arial", 42);
    label->setPosition(68, 81.6f);
    engine::Color4B colour = current ? engine::Color4B(255, 255, 255, 255) : engine::Color4B(kCream, 255);
    label->setTextColor(colour);
    // The outline has the colour of the text, so it just thickens the digits.
    label->enableOutline(colour, 1);
    door.Number = door.Door->addChild(std::move(label), 2);
  }
}

// Loads floors around the middle one and lets one side use what the other leaves over. With a
// screen 1000 high and floors of 200, k is 2 and each side gets 4. From index 1 only floors 1 and
// 0 exist upwards, so the 2 left over go to the other side, which loads floors 2 to 7.
void Scene_Main::Load_Floor_View(int index) {
  int k = static_cast<int>(G.Screen_Height / kFloorHeight * 0.5f);
  int budget = k + 2;
  for (int i = index; i >= 0 && budget > 0; --i, --budget) Load_Floor(i);
  budget += k + 2;
  for (int i = index + 1; i < kFloorCount && budget > 0; ++i, --budget) Load_Floor(i);
}

void Scene_Main::Floor_Process() {
  // Whole floors scrolled past: at y 450 with floors of 200 this is 2. While it stays the same
  // there is nothing to lay out, which keeps the call cheap enough for every frame.
  Top_Floor = static_cast<int>(Floor_Layer->getPositionY() / kFloorHeight);
  if (Top_Floor == Last_Top_Floor) return;
  Last_Top_Floor = Top_Floor;
  // Built floors on both sides are hidden first; Load_Floor then shows the ones the view needs.
  for (int i = std::min(Top_Floor, kFloorCount - 1); i >= 0 && Floors[i].Floor; --i) Floors[i].Floor->setVisible(false);
  for (int i = Top_Floor + 1; i < kFloorCount && Floors[i].Floor; ++i) Floors[i].Floor->setVisible(false);
  // The middle of the view: with Top_Floor 4 and five visible floors it is 4 + 2 - 1 = 5.
  Load_Floor_View(Top_Floor + static_cast<int>(Visible_Floor_Count * 0.5f) - 1);
}

// Returns the stage number of the open door under a screen point, or 0 for a locked door or none.
// It looks only at built floors, from Top_Floor downwards, so Top_Floor must match the current
// scroll.
int Scene_Main::Touch_Door(const engine::Vec2& p) {
  // Taking off the scroll turns the screen point into the layer's coordinates.
  engine::Vec2 q(p.x, p.y - Floor_Layer->getPositionY());
  int found = 0;
  for (int f = Top_Floor, n = 0; n < Visible_Floor_Count + 1 && f >= 0 && f < kFloorCount && Floors[f].Floor;
       ++f, ++n) {
    engine::Rect box = Floors[f].Floor->getBoundingBox();
    if (!box.containsPoint(q)) continue;
    // The doors' boxes are relative to their strip, so the strip's origin is taken off as well.
    engine::Vec2 local = q - box.origin;
    for (int d = 0; d < kDoorsPerFloor; ++d) {
      const Door_Info& door = Floors[f].Doors[d];
      if (!door.Door || !door.Door->getBoundingBox().containsPoint(local)) continue;
      if (door.Stage > G.Info.Get_Stage()) continue;
      found = door.Stage;
      engine::log("Floor = %d, Door = %d, Map = %d", f, d, found);
    }
    break;
  }
  return found;
}

// Lays out the floors at once instead of waiting for the next frame, so a door touched right after
// the scroll is found where it now stands.
void Scene_Main::Scroll_By(float dy) {
  Slider.Scroll_By(dy);
  Floor_Process();
}

void Scene_Main::Touch_Began(engine::Vec2 p) {
  if (!Run) return;
  Touch_Start_Y = p.y;
  // A touch that starts on a bar must not open a door it is later released over.
  Pressed_Door = 0;
  if (p.y < G.Screen_Height - kTopBarHeight && p.y > kBottomBarHeight) {
    Slider.Touch_Down(p);
    Pressed_Door = Touch_Door(p);
    G.RB.Touch_Down(engine::Vec2(p.x, p.y - Floor_Layer->getPositionY()));
  }
}

void Scene_Main::Touch_Moved(engine::Vec2 p) {
  if (!Run) return;
  // Once the finger has strayed too far the press is a scroll, and moving back doesn't make it a
  // press again.
  if (Pressed_Door > 0 && std::abs(p.y - Touch_Start_Y) > kDoorSlop) Pressed_Door = 0;
  Slider.Touch_Move(p);
  G.RB.Touch_Move(engine::Vec2(p.x, p.y - Floor_Layer->getPositionY()));
}

void Scene_Main::Touch_Ended(engine::Vec2 p) {
  if (!Run) return;
  Slider.Touch_Up(p);
  // Opens only when the release is over the same door as the press. Open_Door may switch Run off,
  // but the rest of this method still runs, so the banner sees the end of the touch.
  if (Pressed_Door >= 1 && Pressed_Door <= G.Info.Get_Stage() && Touch_Door(p) == Pressed_Door)
    Open_Door(Pressed_Door);
  Pressed_Door = 0;
  G.RB.Touch_Up(engine::Vec2(p.x, p.y - Floor_Layer->getPositionY()));
}

void Scene_Main::Callback_Daily(engine::Node*) {
  if (!Run || Leaving) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  // The card switches the tower's input off itself, through Set_Run.
  Daily.Set_Visible(true);
}

// Both touch and keyboard focus end here, so the stage is checked again, whatever the caller has
// tested.
void Scene_Main::Open_Door(int stage) {
  if (!Run || Leaving || stage < 1 || stage > G.Info.Get_Stage()) return;
  G.Sound_Play("SOUND_STAGE_SELECT.wav");
  // Set before the stage scene is made, because that scene reads what it plays while it is built.
  G.Info.Set_Stage_Select(stage);
  std::unique_ptr<engine::Scene> next = Make_Scene(Factories().Stage);
  // Run and Leaving change only once a scene exists; otherwise the tower stays usable.
  if (next) {
    Set_Run(false);
    Leaving = true;
    engine::Director::getInstance()->replaceScene(engine::TransitionFlipX::create(kFlipSeconds, std::move(next)));
  } else {
    engine::log("===>> Scene_Main: no stage scene is installed; stage %d stays closed", stage);
  }
}

void Scene_Main::Key_Pressed(engine::KeyCode key) {
  if (!Run) return;
  // A page is the whole floors that fit between the two bars.
  float between = G.Screen_Height - kTopBarHeight - kBottomBarHeight;
  // With 1000 between the bars and floors of 300, a page is 3 * 300 = 900. It is at least one
  // floor, so the keys still move the tower on a very low screen.
  float page = std::max(1.0f, std::floor(between / kFloorHeight)) * kFloorHeight;
  if (key == engine::KeyCode::PAGE_DOWN) Scroll_By(page);
  if (key == engine::KeyCode::PAGE_UP) Scroll_By(-page);
  if (key == engine::KeyCode::HOME) Glide_To_First();
  if (key == engine::KeyCode::END) Glide_To_Newest();
}

void Scene_Main::Key_Released(engine::KeyCode key) {
  // Run is not tested here: an open daily card has switched it off, and Back has to get past this
  // line to close the card.
  if (key != engine::KeyCode::BACK || Leaving) return;
  const bool shop_open = Shop && Shop->Get_Visible();
  // Where the game cannot end itself (a browser tab), there is no quit question to ask.
  if (!shop_open && !Host_Offers(Host_Service::Quit)) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  if (shop_open) {
    Shop->Set_Visible(false);
    return;
  }
  if (Daily.Get_Visible()) {
    Daily.Key_Back();
    return;
  }
  Set_Run(false);
  // Input was stopped before the exit scene was made, so it has to be given back when there is
  // none.
  if (!Leave_To(Make_Scene(Factories().Exit), "exit")) Set_Run(true);
}

// Hands the scene to the director. On false nothing has changed, and the caller must switch Run
// back on.
bool Scene_Main::Leave_To(std::unique_ptr<engine::Scene> next, const char* what) {
  if (!next) {
    engine::log("===>> Scene_Main: no %s scene is installed", what);
    return false;
  }
  Leaving = true;
  engine::Director::getInstance()->replaceScene(std::move(next));
  return true;
}

// The order matters: the slider and the glide move the layer first, and Floor_Process then lays
// out the floors for where it ended up. The step comes from Get_Time_Delta, not from the
// scheduler's argument.
void Scene_Main::updateTime_Process(float) {
  float dt = Get_Time_Delta();
  Slider.Process(dt);
  Glide_Process(dt);
  Floor_Process();
  Refresh_Status_Row();
  if (Shop) Shop->Process(dt);
  Video_Process(dt);
}

void Scene_Main::Video_Process(float dt) {
  if (G.Video_Reward_Given == 1) {
    // The host has already added the jewel; the tower only keeps it.
    G.Video_Reward_Given = 0;
    G.Info.Save();
    Start_Video_Pulse();
    return;
  }
  // A visible button needs no polling, since a ready video has already been found.
  if (!Video_Offered || Video_Button->isVisible()) return;
  // The timer counts up from a negative value and the host is asked when it reaches 0. Set to -3,
  // it would wait three seconds.
  Video_Poll_Timer += dt;
  if (Video_Poll_Timer < 0) return;
  Video_Poll_Timer = -kVideoPollEvery;
  if (isMediatedVideoAdReadyJNI()) {
    engine::log("===>> 동영상 준비 완료!!");
    Video_Button->setVisible(true);
    Video_Button->setEnabled(true);
  } else {
    engine::log("===>> 동영상 광고 아직!!");
  }
}

void Scene_Main::Callback_AD(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  if (isMediatedVideoAdReadyJNI()) showMediatedVideoAdJNI();
  // Goes away whether or not a video started. The pause set below keeps it away for at least that
  // long, even if another video is ready sooner.
  Video_Button->setVisible(false);
  Video_Button->setEnabled(false);
  Video_Poll_Timer = -kVideoPause;
}

void Scene_Main::Callback_Shop(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  if (Shop)
    Shop->Set_Visible(true);
  else
    engine::log("===>> Scene_Main: no shop is installed");
}

void Scene_Main::Callback_Option(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  // Input goes off before the option scene is made and comes back only when there is none.
  Set_Run(false);
  if (!Leave_To(Make_Scene(Factories().Option), "option")) Set_Run(true);
}

// Like the achievement, share and more-games buttons, this makes one outside call and leaves Run
// and Leaving as they are: the tower remains the running scene.
void Scene_Main::Callback_Rank(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  ReaderBoard_Show();
}

void Scene_Main::Callback_Achievement(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Achievement_Show();
}

void Scene_Main::Callback_Share(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Share_View();
}

void Scene_Main::Callback_MoreGame(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Call_Google_Home();
}
