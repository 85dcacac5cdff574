/*
 * Shows the jewel shop as a panel that slides over its owner's screen. Init_Popup_Shop hangs a
 * hidden root on the owner, and the first opening builds the panel, which later openings reuse
 * with fresh texts. A press on an offer starts a purchase and returns at once; Process, called
 * over time, notices the outcome by comparing the shared purchase serial with the last one seen.
 * While the shop is open the music is paused and the owner is stopped, and closing reverses both.
 */
#include "online/popup_shop.h"

#include <cstdio>

#include "app/globals.h"
#include "app/picture_button.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer_color.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/sprite.h"
#include "host/host_bridge.h"
#include "online/purchase.h"

namespace {
constexpr float kSlideSeconds = 0.2f;
constexpr engine::Color4B kShopTextColor{38, 31, 37, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kYellow{255, 255, 0, 255};
// Offers a host cannot sell stay in view, dimmed, under a line saying so.
constexpr uint8_t kUnavailableOpacity = 110;
constexpr int kNotAvailableText = 129;


std::unique_ptr<engine::Label> Shop_Label(const std::string& text, float size, const engine::Color4B& color) {
  auto label = engine::Label::createWithSystemFont(text, "Arial", size);
  label->setTextColor(color);
  return label;
}

// A text of the table filled in with one number; the table checked it as a format when it loaded it.
const char* Format_Text(int text, int value) {
  // The result lives in the shared buffer until the next use of it, so callers must copy it first,
  // as Shop_Label's string parameter does. Printing through "%s" keeps a percent sign in the
  // finished text from being read as a format, and a text too long for the buffer is cut.
  std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "%s", G.Text.Format_Number(text, value).c_str());
  return G.Text_Buffer;
}
}  // namespace

void Popup_Shop::Init_Popup_Shop(Shop_Owner owner_given) {
  Owner = std::move(owner_given);
  // Starting from the present serial keeps outcomes settled before this shop was set up from being
  // taken for its own.
  Seen_Purchases = G.Purchases.Serial();
  Open = false;
  engine::Node* owner = Owner.Node;
  auto root = engine::Layer::create();
  root->setVisible(false);
  root->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), G.Screen_Width, G.Screen_Height));
  // The node tree owns the root and Root merely points at it. Without an owner it stays null, and
  // Set_Visible then does nothing.
  Root = owner ? owner->addChild(std::move(root), 99999) : nullptr;
  if (!Root) engine::log("===>> Popup_Shop : no owner screen; the shop stays closed");
  const Shop_Slot_Info offers[kShopSlots] = {{1, 5, 0}, {2, 55, 5}, {3, 300, 50}, {4, 750, 250}};
  for (int i = 0; i < kShopSlots; ++i) Slots[i] = offers[i];
}

void Popup_Shop::Set_Owner_Run(bool run) {
  if (Owner.Set_Run) Owner.Set_Run(run);
}

bool Popup_Shop::Get_Visible() const { return Root && Root->isVisible(); }

void Popup_Shop::Set_Visible(bool visible) {
  if (!Root) return;
  // Closing a shop that is not open would hand input back to an owner that another popup holds.
  if (!visible && !Open) return;
  // Open changes at once, while Root stays visible until the slide out ends. A second close during
  // those 0.2 s therefore stops at the check above and does not resume the owner twice.
  Open = visible;
  if (visible) {
    G.Music_Pause();
    Set_Owner_Run(false);
    Root->setVisible(true);
    if (!Panel) Build();
  } else {
    G.Music_Resume();
    Set_Owner_Run(true);
  }
  if (!Panel) return;
  const float pw = Panel->getContentSize().width;
  // Far enough to the right to hide the whole panel: with a screen 720 wide and a panel 600 wide,
  // x is 720 + 900 = 1620.
  const engine::Vec2 outside(G.Screen_Width + 1.5f * pw, G.Screen_Center_Y);
  // Reopening during the slide out must cancel that slide, or its final Callback_Move_Out would
  // hide the shop that was just opened.
  Panel->stopAllActions();
  if (visible) {
    Panel->setPosition(outside);
    Panel->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, {G.Screen_Center_X, G.Screen_Center_Y}),
        engine::CallFuncN::create([this](engine::Node* n) { Callback_Move_In(n); })));
    // Runs on each opening, since the balance, the language and the host's offers may have changed
    // while the panel was kept.
    Update_Texts();
  } else {
    Panel->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, outside),
        engine::CallFuncN::create([this](engine::Node* n) { Callback_Move_Out(n); })));
  }
}

void Popup_Shop::Build() {
  auto panel = engine::Sprite::createWithSpriteFrameName("popup_big.png");
  panel->setPosition(G.Screen_Center_X, G.Screen_Center_Y);
  // Ownership passes to Root here. Panel, like the label and offer pointers taken below, is a
  // plain pointer into the tree.
  Panel = Root->addChild(std::move(panel));
  const float pw = Panel->getContentSize().width, ph = Panel->getContentSize().height;

  auto title = Shop_Label(G.Text.Get_Text(26), 32, kShopTextColor);
  title->setAnchorPoint({0, 0.5f});
  title->setPosition(pw * 0.08f, ph * 0.92f);
  Title_Label = Panel->addChild(std::move(title));

  auto count = Shop_Label(Format_Text(31, G.Info.Get_Jewel()), 26, kShopTextColor);
  count->setAnchorPoint({0, 0.5f});
  count->setPosition(pw * 0.08f, ph * 0.87f);
  Jewel_Label = Panel->addChild(std::move(count));

  auto menu = engine::Menu::create();
  menu->setAnchorPoint({0, 0});
  menu->setPosition(0, 0);
  auto close = Make_Picture_Button("btn_blue.png", nullptr, [this](engine::Node* n) { Callback_Exit(n); });
  auto x = engine::Sprite::createWithSpriteFrameName("icon_x.png");
  x->setPosition(close->getContentSize().width * 0.5f, close->getContentSize().height * 0.5f);
  close->addChild(std::move(x));
  close->setPosition(pw * 0.9f, ph * 0.9f);
  menu->addItem(std::move(close));

  for (int i = 0; i < kShopSlots; ++i) {
    auto offer = Make_Picture_Button("btn_buy_hint.png", nullptr, [this](engine::Node* n) { Callback_Btn(n); });
    // The tag carries the slot number to Callback_Btn, which serves all the offers.
    offer->setTag(i);
    const float bw = offer->getContentSize().width, bh = offer->getContentSize().height;
    // Slot_Row decides the place on screen, apart from the slot number. With a panel 1000 high and
    // a button 100 high, row 0 lies at 660, row 1 at 540 and row 2 at 420.
    offer->setPosition(pw * 0.5f, ph * 0.66f - 1.2f * bh * static_cast<float>(Slot_Row[i]));
    std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "x%d", Slots[i].Jewel);
    auto jewels = Shop_Label(G.Text_Buffer, 32, kWhite);
    jewels->setAnchorPoint({0, 0.5f});
    jewels->setPosition(bw * 0.18f, bh * 0.5f);
    offer->addChild(std::move(jewels));
    // A slot without a bonus gets no such label, so Update_Texts finds no child under that tag and
    // skips it.
    if (Slots[i].Bonus != 0) {
      // Left-aligned text on the label's centre.
      auto bonus = Shop_Label(Format_Text(27, Slots[i].Bonus), 32, kYellow);
      bonus->setHorizontalAlignment(engine::TextHAlignment::LEFT);
      bonus->setPosition(bw * 0.48f, bh * 0.5f);
      offer->addChild(std::move(bonus), 0, kShopBonusTag);
    }
    // Its text, the store's price, comes with the others in Update_Texts: the host is asked once per opening.
    auto buy = Shop_Label(std::string(), 32, kWhite);
    buy->setPosition(bw * 0.88f, bh * 0.5f);
    offer->addChild(std::move(buy), 0, kShopBuyTag);
    Offers[i] = menu->addItem(std::move(offer));
  }
  Menu_ = Panel->addChild(std::move(menu));

  auto notice = engine::Label::createWithSystemFont(std::string(), "Arial", 26, engine::Size(),
                                                    engine::TextHAlignment::CENTER);
  notice->setTextColor(kShopTextColor);
  notice->setPosition(pw * 0.5f, ph * 0.08f);
  Notice_Label = Panel->addChild(std::move(notice));
}

bool Popup_Shop::Purchases_Offered() const { return Host_Offers(Host_Service::Purchases); }

// The store's price on the offer when the host knows it, else the word "buy"; nothing
// where the host sells nothing.
std::string Popup_Shop::Buy_Text(int slot) const {
  // Checked first, so a host without purchases is not asked for a price.
  if (!Purchases_Offered()) return std::string();
  std::string price = InAppPrice(slot);
  return price.empty() ? std::string(G.Text.Get_Text(25)) : price;
}

// Texts follow a change of language made since the shop was built.
void Popup_Shop::Update_Texts() {
  if (Title_Label) Title_Label->setString(G.Text.Get_Text(26));
  Update_Jewel_Label();
  const bool offered = Purchases_Offered();
  if (Notice_Label) {
    Notice_Label->setString(offered ? std::string() : std::string(G.Text.Get_Text(kNotAvailableText)));
    Notice_Label->setVisible(!offered);
  }
  for (int i = 0; i < kShopSlots; ++i) {
    // Lets the function run before Build has filled the pointers; the labels above are guarded in
    // the same way.
    if (!Offers[i]) continue;
    Offers[i]->setEnabled(offered);
    // Lets the button's opacity reach its child labels, so the jewel count, bonus and price dim
    // along with the picture.
    Offers[i]->setCascadeOpacityEnabled(true);
    Offers[i]->setOpacity(offered ? 255 : kUnavailableOpacity);
    if (auto* bonus = dynamic_cast<engine::Label*>(Offers[i]->getChildByTag(kShopBonusTag)))
      bonus->setString(Format_Text(27, Slots[i].Bonus));
    if (auto* buy = dynamic_cast<engine::Label*>(Offers[i]->getChildByTag(kShopBuyTag)))
      buy->setString(Buy_Text(i));
  }
}

void Popup_Shop::Update_Jewel_Label() {
  if (Jewel_Label) Jewel_Label->setString(Format_Text(31, G.Info.Get_Jewel()));
}

void Popup_Shop::Callback_Move_In(engine::Node*) {}

void Popup_Shop::Callback_Move_Out(engine::Node*) {
  // Hiding waits for the end of the slide; done in Set_Visible it would make the panel vanish
  // before it moved.
  if (Root) Root->setVisible(false);
}

void Popup_Shop::Callback_Exit(engine::Node*) {
  G.Sound_Play("SOUND_BUTTON.wav");
  Set_Visible(false);
}

void Popup_Shop::Callback_Btn(engine::Node* sender) {
  G.Sound_Play("SOUND_BUTTON.wav");
  const int i = sender ? sender->getTag() : -1;
  engine::log("===>> 구입 : [%d]", i);
  // A missing sender gives -1 and stops here, before the number is used as an index into Slots.
  if (i < 0 || i >= kShopSlots) return;
  // Asked again at the press, because the buttons show what the host offered when the texts were
  // last updated.
  if (!Purchases_Offered()) {
    engine::log("===>> Popup_Shop : this host sells nothing; offer %d is not bought", i);
    return;
  }
  // Jewel alone is the amount asked for; Bonus feeds just the label. The flag is cleared when a
  // purchase really starts, so a refused press does not repeat the waiting line in the log.
  if (Purchase_Start(i, Slots[i].Jewel)) Waiting_Logged = false;
}

int Popup_Shop::Get_Buy_Index() const { return Purchase_Pending_Slot(); }

// The answer itself is settled where it arrives (online/purchase.h); the shop
// shows what came of it.
void Popup_Shop::Process(float) {
  if (Purchase_Pending_Slot() >= 0 && !Waiting_Logged) {
    // Once per request: the answer may take many frames.
    engine::log("결제 요청 중...");
    Waiting_Logged = true;
  }
  if (G.Purchases.Serial() == Seen_Purchases) return;
  // Marked as seen before the result is looked at, so a failure is passed over once and not
  // examined again each frame.
  Seen_Purchases = G.Purchases.Serial();
  if (G.Purchases.Last_Result() != kPurchaseSuccess) return;
  if (Owner.Purchased) {
    Owner.Purchased(G.Info.Get_Jewel());
    // Does nothing if the shop is already closed, so a late success leaves the owner's run state
    // and the music alone. Without a Purchased callback the shop stays open and shows the new
    // balance.
    Set_Visible(false);
  }
  Update_Jewel_Label();
}
