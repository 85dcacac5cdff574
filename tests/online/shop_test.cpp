// The jewel shop in a stage and on a tower-like owner: opening and closing,
// the offers, a purchase from the press to the credited jewels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>

#include "engine/sprite.h"
#include "online/popup_shop.h"
#include "online/purchase.h"
#include "tests/support/stage_screen_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace screen_test;

class ShopInStageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.sheet_loaded) << "the sprite sheet is missing: build the assets target";
    G.Info.Set_Jewel(10);
    h.Write(1, Corridor());
    ASSERT_NE(h.Open(1), nullptr);
    ASSERT_TRUE(h.Until_Play());
    shop = h.screen()->Get_Popup_Shop();
    h.director().getAudio().playBackgroundMusic("music.ogg", true);
  }
  void Open_Shop() {
    shop->Set_Visible(true);
    h.Run(0.3);  // the panel has slid in
  }
  bool Music() { return h.director().getAudio().isBackgroundMusicPlaying(); }

  Screen_Harness h;
  Popup_Shop* shop = nullptr;
};

TEST_F(ShopInStageTest, OpeningPausesTheMusicAndTheStageAndClosingGivesThemBack) {
  Open_Shop();
  EXPECT_TRUE(shop->Get_Visible());
  EXPECT_FALSE(Music());
  EXPECT_FALSE(h.screen()->Get_Run());
  EXPECT_NEAR(shop->Get_Panel()->getPositionX(), G.Screen_Center_X, 0.01f);
  EXPECT_EQ(Label_Text(shop->Get_Jewel_Label()), "Jewels: 10");
  h.Tap(shop->Get_Menu()->getChildren().front());  // the close button
  EXPECT_TRUE(Music());
  EXPECT_TRUE(h.screen()->Get_Run());
  // The root stays up until the panel has slid out.
  EXPECT_TRUE(shop->Get_Visible());
  h.Run(0.3);
  EXPECT_FALSE(shop->Get_Visible());
  EXPECT_GT(shop->Get_Panel()->getPositionX(), G.Screen_Width);
}

TEST_F(ShopInStageTest, TheOffersRunFromTheTopAs55And750And5And300) {
  Open_Shop();
  std::vector<int> slots = {0, 1, 2, 3};
  std::sort(slots.begin(), slots.end(),
            [&](int a, int b) { return shop->Get_Offer(a)->getPositionY() > shop->Get_Offer(b)->getPositionY(); });
  std::vector<int> jewels;
  for (int slot : slots) jewels.push_back(shop->Get_Slot(slot).Jewel);
  EXPECT_EQ(jewels, (std::vector<int>{55, 750, 5, 300}));
  EXPECT_EQ(shop->Get_Offer(0)->getChildByTag(kShopBonusTag), nullptr);
  auto* bonus = dynamic_cast<engine::Label*>(shop->Get_Offer(3)->getChildByTag(kShopBonusTag));
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->getString(), "+250 Bonus");
}

TEST_F(ShopInStageTest, EachOfferShowsTheStoresPriceOrBuyWhenTheStoreGivesNone) {
  h.host->Prices = {"$0.99", "", "12,99 €", "$39.99"};
  Open_Shop();
  const char* shown[4] = {"$0.99", "Buy", "12,99 €", "$39.99"};
  for (int slot = 0; slot < 4; ++slot) {
    auto* buy = dynamic_cast<engine::Label*>(shop->Get_Offer(slot)->getChildByTag(kShopBuyTag));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getString(), shown[slot]) << "slot " << slot;
  }
}

TEST_F(ShopInStageTest, AHostWithoutAStoreShowsTheOffersDimmedUnderALineSayingSoAndSellsNothing) {
  h.host->Not_Offered = {Host_Service::Purchases};
  h.host->Prices = {"$0.99", "$4.99", "$19.99", "$39.99"};
  Open_Shop();
  ASSERT_NE(shop->Get_Notice_Label(), nullptr);
  EXPECT_TRUE(shop->Get_Notice_Label()->isVisible());
  EXPECT_EQ(Label_Text(shop->Get_Notice_Label()), G.Text.Get_Text(129));
  EXPECT_EQ(Label_Text(shop->Get_Jewel_Label()), "Jewels: 10");
  auto* bonus = dynamic_cast<engine::Label*>(shop->Get_Offer(3)->getChildByTag(kShopBonusTag));
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->getString(), "+250 Bonus");
  for (int slot = 0; slot < 4; ++slot) {
    engine::MenuItemSprite* offer = shop->Get_Offer(slot);
    EXPECT_TRUE(offer->isVisible()) << slot;
    EXPECT_FALSE(offer->isEnabled()) << slot;
    EXPECT_LT(offer->getOpacity(), 255) << slot;
    // No price and no "buy" on what cannot be bought.
    auto* buy = dynamic_cast<engine::Label*>(offer->getChildByTag(kShopBuyTag));
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getString(), "") << slot;
  }
  for (int slot = 0; slot < 4; ++slot) h.Tap(shop->Get_Offer(slot));
  shop->Callback_Btn(shop->Get_Offer(1));  // even a press that reaches the shop buys nothing
  h.Run(2);
  EXPECT_EQ(h.host->Count("purchaseIAB"), 0);
  EXPECT_EQ(shop->Get_Buy_Index(), -1);
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
  EXPECT_FALSE(h.Saved_Exists());
}

TEST_F(ShopInStageTest, AHostWithAStoreShowsNoNoticeAndLiveOffers) {
  Open_Shop();
  ASSERT_NE(shop->Get_Notice_Label(), nullptr);
  EXPECT_FALSE(shop->Get_Notice_Label()->isVisible());
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_TRUE(shop->Get_Offer(slot)->isEnabled()) << slot;
    EXPECT_EQ(shop->Get_Offer(slot)->getOpacity(), 255) << slot;
  }
}

TEST_F(ShopInStageTest, APurchaseCreditsSavesThanksClosesTheShopAndUpdatesTheBadge) {
  Open_Shop();
  h.Tap(shop->Get_Offer(2));
  EXPECT_TRUE(h.host->Called("purchaseIAB(2)"));
  EXPECT_EQ(G.Google_Billing_Result, 0);
  EXPECT_EQ(shop->Get_Buy_Index(), 2);
  h.Run(1);  // the host takes its time; nothing changes meanwhile
  EXPECT_EQ(G.Info.Get_Jewel(), 10);

  InAppBillingResult(1);
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 310);
  EXPECT_EQ(h.Saved().Get_Jewel(), 310);
  EXPECT_TRUE(h.host->Called(std::string("MessageShow(") + G.Text.Get_Text(101) + ")"));
  EXPECT_EQ(Label_Text(h.screen()->Get_Jewel_Label()), "310");
  EXPECT_EQ(Label_Text(shop->Get_Jewel_Label()), "Jewels: 310");
  EXPECT_EQ(G.Google_Billing_Result, -1);
  EXPECT_TRUE(h.screen()->Get_Run());
  EXPECT_TRUE(Music());
  h.Run(0.3);
  EXPECT_FALSE(shop->Get_Visible());
  // A repeated report of the same purchase credits nothing more.
  InAppBillingResult(1);
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 310);
}

// The balance an earlier version's unchecked grant could leave: a paid purchase
// keeps it at the cap, shown and saved as a positive count, instead of wrapping
// it negative (which the next start turned into 0).
TEST_F(ShopInStageTest, APurchaseOnTheLargestBalanceKeepsTheCap) {
  G.Info.Set_Jewel(INT_MAX - 2);
  Open_Shop();
  h.Tap(shop->Get_Offer(0));
  InAppBillingResult(1);
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), kJewelCap);
  EXPECT_EQ(h.Saved().Get_Jewel(), kJewelCap);
  EXPECT_EQ(Label_Text(shop->Get_Jewel_Label()), "Jewels: " + std::to_string(kJewelCap));
}

TEST_F(ShopInStageTest, AnAnswerAfterTheShopClosedIsStillCredited) {
  Open_Shop();
  h.Tap(shop->Get_Offer(1));
  h.Tap(shop->Get_Menu()->getChildren().front());
  h.Run(0.5);
  ASSERT_FALSE(shop->Get_Visible());
  InAppBillingResult(1);
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 65);
  EXPECT_EQ(h.Saved().Get_Jewel(), 65);
  EXPECT_EQ(Label_Text(h.screen()->Get_Jewel_Label()), "65");
  // Closed already: input stays with the stage and the music keeps playing.
  EXPECT_TRUE(h.screen()->Get_Run());
  EXPECT_TRUE(Music());
}

TEST_F(ShopInStageTest, APressWhileAPurchaseIsInFlightIsIgnoredAndAFailureOnlyClearsIt) {
  Open_Shop();
  h.Tap(shop->Get_Offer(0));
  h.Tap(shop->Get_Offer(3));
  EXPECT_EQ(h.host->Count("purchaseIAB"), 1);
  EXPECT_EQ(shop->Get_Buy_Index(), 0);
  InAppBillingResult(2);
  h.Step();
  EXPECT_EQ(G.Google_Billing_Result, -1);
  EXPECT_EQ(shop->Get_Buy_Index(), -1);
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
  EXPECT_TRUE(shop->Get_Visible());
  EXPECT_FALSE(h.Saved_Exists());
  h.Tap(shop->Get_Offer(3));
  EXPECT_TRUE(h.host->Called("purchaseIAB(3)"));
}

// A stray answer (a repeat, or one for a purchase already settled) credits
// nothing and leaves every shop free for the next press.
TEST_F(ShopInStageTest, AnAnswerWithoutAPurchaseInFlightCreditsNothingAndLeavesTheShopsFree) {
  Open_Shop();
  LogCapture logs;
  InAppBillingResult(1);
  h.Step(3);
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
  EXPECT_EQ(logs.countContaining("no purchase in flight"), 1) << logs.all();
  EXPECT_FALSE(h.Saved_Exists());
  h.Tap(shop->Get_Offer(0));
  EXPECT_EQ(h.host->Count("purchaseIAB"), 1);
}

TEST_F(ShopInStageTest, AFailedPurchaseTellsThePlayer) {
  Open_Shop();
  h.Tap(shop->Get_Offer(1));
  InAppBillingResult(2);
  h.Step();
  EXPECT_TRUE(h.host->Called(std::string("MessageShow(") + G.Text.Get_Text(127) + ")"));
  EXPECT_FALSE(h.host->Called(std::string("MessageShow(") + G.Text.Get_Text(101) + ")"));
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
  EXPECT_TRUE(shop->Get_Visible());
}

// The stage that asked is gone when the answer comes: the purchase is credited
// once all the same, and the next screen's shop takes presses.
TEST_F(ShopInStageTest, AnAnswerAfterTheShopsScreenWasLeftIsCreditedOnceAndFreesTheShops) {
  Open_Shop();
  h.Tap(shop->Get_Offer(1));
  h.director().replaceScene(engine::Scene::create());
  h.Step(3);
  InAppBillingResult(1);
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 65);
  EXPECT_EQ(h.Saved().Get_Jewel(), 65);
  EXPECT_TRUE(h.host->Called(std::string("MessageShow(") + G.Text.Get_Text(101) + ")"));
  InAppBillingResult(1);
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 65);

  ASSERT_NE(h.Open(1), nullptr);
  ASSERT_TRUE(h.Until_Play());
  Popup_Shop* next = h.screen()->Get_Popup_Shop();
  EXPECT_EQ(Label_Text(h.screen()->Get_Jewel_Label()), "65");
  next->Set_Visible(true);
  h.Run(0.3);
  EXPECT_TRUE(next->Get_Visible());
  h.Tap(next->Get_Offer(0));
  EXPECT_EQ(h.host->Count("purchaseIAB"), 2);
}

// Seconds of the game's time, one a frame: what a purchase's wait counts.
int Wait_Until_Free(Screen_Harness& h, Popup_Shop* shop, int most) {
  int seconds = 0;
  while (shop->Get_Buy_Index() >= 0 && seconds < most) {
    h.headless.clock().advanceSeconds(1);
    h.Step();
    ++seconds;
  }
  return seconds;
}

// The host never answers: after the bounded wait the purchase fails with the
// failure toast and the shops take presses again. Its late success is still
// credited, once, and the purchase asked after it is settled by the next answer.
TEST_F(ShopInStageTest, APurchaseTheHostLeavesUnansweredFailsAfterTheWaitAndALateSuccessIsCreditedOnce) {
  const std::string failed = std::string("MessageShow(") + G.Text.Get_Text(127) + ")";
  const std::string thanks = std::string("MessageShow(") + G.Text.Get_Text(101) + ")";
  Open_Shop();
  LogCapture logs;
  h.Tap(shop->Get_Offer(1));  // 55 jewels
  // The game in the background for ten minutes (the store's screen in front): that time does not count.
  h.headless.clock().advanceSeconds(600);
  h.Step();
  EXPECT_EQ(shop->Get_Buy_Index(), 1);
  const int waited = Wait_Until_Free(h, shop, 120);
  EXPECT_GE(waited, static_cast<int>(kPurchaseWaitSeconds) - 2);
  EXPECT_LE(waited, static_cast<int>(kPurchaseWaitSeconds) + 1);
  EXPECT_EQ(shop->Get_Buy_Index(), -1);
  EXPECT_EQ(h.host->Count(failed), 1);
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
  EXPECT_EQ(logs.countContaining("counts as failed until a late answer"), 1) << logs.all();

  h.Tap(shop->Get_Offer(0));  // 5 jewels: the shops are free again
  EXPECT_EQ(h.host->Count("purchaseIAB"), 2);
  InAppBillingResult(1);  // the first purchase, late
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 65);
  EXPECT_EQ(h.Saved().Get_Jewel(), 65);
  EXPECT_EQ(h.host->Count(thanks), 1);
  InAppBillingResult(1);  // the second
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 70);
  InAppBillingResult(1);  // a repeat: nothing is in flight or overdue
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 70);
  EXPECT_EQ(h.host->Count(thanks), 2);
}

TEST_F(ShopInStageTest, ALateFailureOfAnOverduePurchaseChangesNothing) {
  Open_Shop();
  h.Tap(shop->Get_Offer(2));
  Wait_Until_Free(h, shop, 120);
  ASSERT_EQ(shop->Get_Buy_Index(), -1);
  const int toasts = h.host->Count("MessageShow");
  InAppBillingResult(2);
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
  EXPECT_EQ(h.host->Count("MessageShow"), toasts) << "the player was told already";
  InAppBillingResult(1);  // nothing waits any more
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 10);
}

// An answer within the wait: no failure is told.
TEST_F(ShopInStageTest, AnAnswerJustWithinTheWaitIsAnOrdinaryAnswer) {
  Open_Shop();
  h.Tap(shop->Get_Offer(0));
  for (int i = 0; i < static_cast<int>(kPurchaseWaitSeconds) - 5; ++i) {
    h.headless.clock().advanceSeconds(1);
    h.Step();
  }
  InAppBillingResult(1);
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 15);
  for (int i = 0; i < 70; ++i) {
    h.headless.clock().advanceSeconds(1);
    h.Step();
  }
  EXPECT_EQ(G.Info.Get_Jewel(), 15);
  EXPECT_FALSE(h.host->Called(std::string("MessageShow(") + G.Text.Get_Text(127) + ")"));
}

// An owner that is not the stage scene: reached through its node and its switch.
TEST(ShopOnOtherOwnerTest, TheOwnersInputIsSwitchedAndASuccessLeavesTheShopOpen) {
  Screen_Harness h;
  ASSERT_TRUE(h.sheet_loaded);
  auto scene = engine::Scene::create();
  engine::Layer* owner = scene->addChild(engine::Layer::create());
  h.director().runWithScene(std::move(scene));
  h.Step();
  std::vector<bool> runs;
  Popup_Shop shop;
  shop.Init_Popup_Shop({owner, [&](bool run) { runs.push_back(run); }, {}});
  owner->schedule([&](float dt) { shop.Process(dt); }, "shop");
  EXPECT_EQ(shop.Get_Root()->getParent(), owner);
  EXPECT_EQ(shop.Get_Root()->getLocalZOrder(), 99999);
  shop.Set_Visible(true);
  h.Run(0.3);
  h.Tap(shop.Get_Offer(0));
  InAppBillingResult(1);
  h.Step();
  EXPECT_EQ(G.Info.Get_Jewel(), 5);
  EXPECT_TRUE(shop.Get_Visible());
  EXPECT_EQ(Label_Text(shop.Get_Jewel_Label()), "Jewels: 5");
  shop.Set_Visible(false);
  shop.Set_Visible(false);  // a second close changes nothing
  EXPECT_EQ(runs, (std::vector<bool>{false, true}));
}

// A translation that writes "%s" where the number goes must not reach printf.
TEST_F(ShopInStageTest, ATranslatedStringConversionIsShownNotFormatted) {
  std::ofstream(h.stages.file("Text_Data.txt"), std::ios::binary)
      << "Count\t2\r\nNo\tKorean\r\n27\t+%s%s%s Bonus\r\n31\tJewels: %s%n\r\n";
  G.Text.Set_Country(0);
  Open_Shop();
  EXPECT_EQ(Label_Text(shop->Get_Jewel_Label()), "Jewels: %s%n 10");
  auto* bonus = dynamic_cast<engine::Label*>(shop->Get_Offer(3)->getChildByTag(kShopBonusTag));
  ASSERT_NE(bonus, nullptr);
  EXPECT_EQ(bonus->getString(), "+%s%s%s Bonus 250");
}

}  // namespace
