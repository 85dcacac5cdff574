// The banner picture: download, cache, reuse, names an address must not be
// able to choose, and the tap that opens the banner's link.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/image.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "app/zk_banner.h"
#include "tests/online/online_test_support.h"

namespace {

// Drives the global banner object G.RB from configuration to picture to tap, checking the sprite,
// the data folder and the host calls. In the picture tests Settle serves a one-banner document and
// waits for the configuration, and only then does Make_Banner hang the sprite under floors_. The
// touch tests put the picture in the cache and the record in G.RB by hand instead. G.RB outlives
// each test, so both fixtures clean the banner away while floors_ still exists.
std::string One_Banner(const std::string& image) {
  return std::string("{\"config_id\": \"") + kTestConfigId + "\", \"game_id\": \"" + kTestGameId +
         "\", \"config\": {\"adbanner\": [{\"adlink_andro\": \"http://link.test/app\", \"adlink_ios\": \"\", "
         "\"adimgurl\": \"" + image + "\"}]}, "
         "\"generated_pictures\": {\"pic.png\": [200, 40, 40], \".sneaky.png\": [0, 0, 0], \"Game.txt\": [1, 2, 3]}}";
}

class BannerPictureTest : public Online_Fixture {
 protected:
  void Settle(const std::string& image) {
    Serve(One_Banner(image));
    G.RB.Init_ZK_Banner();
    ASSERT_TRUE(Run_Until([] { return G.RB.Get_DownLoad() == 0; }));
    ASSERT_EQ(G.RB.Get_Banner_Count(), 1);
  }
  bool Has_Picture() const {
    engine::Sprite* s = G.RB.Get_Banner();
    return s && s->getTexture();
  }
  std::string Data_File(const std::string& name) const { return engine_.dataDir() + "/" + name; }
  std::vector<std::string> Data_Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(engine_.dataDir()))
      names.push_back(entry.path().filename().string());
    return names;
  }
  void TearDown() override {
    G.RB.Clean_Banner();
    Online_Fixture::TearDown();
  }

  engine::Node floors_;
};

TEST_F(BannerPictureTest, DownloadedOnceThenShownFromMemoryAndFromTheCache) {
  // Set_Data takes the document before Start picks a port, so the address cannot be written out
  // here and ${SERVER} stands in its place.
  Settle("${SERVER}/banner/pic.png");
  G.RB.Make_Banner(&floors_);
  ASSERT_NE(G.RB.Get_Banner(), nullptr);
  ASSERT_TRUE(Run_Until([this] { return Has_Picture(); }));
  engine::Sprite* sprite = G.RB.Get_Banner();
  EXPECT_EQ(sprite->getParent(), &floors_);
  EXPECT_EQ(sprite->getTextureRect().size, engine::Size(420, 97));
  EXPECT_EQ(sprite->getScale(), 1.5f);
  EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0));
  engine::Image cached;
  ASSERT_TRUE(cached.initWithImageFile(Data_File("pic.png")));
  EXPECT_EQ(cached.width(), 420);
  EXPECT_EQ(cached.pixel(10, 10).r, 200);
  EXPECT_EQ(server_.Count("banner"), 1);

  // A new tower shows the loaded picture at once.
  G.RB.Clean_Banner();
  EXPECT_EQ(G.RB.Get_Banner(), nullptr);
  G.RB.Make_Banner(&floors_);
  // No frame runs between Make_Banner and this check, so the texture has to be set inside the call
  // itself.
  EXPECT_TRUE(Has_Picture());

  // The next run finds it in the cache.
  G.RB.Clean_Banner();
  G.RB.Init_ZK_Banner();
  ASSERT_TRUE(Run_Until([] { return G.RB.Get_DownLoad() == 0; }));
  G.RB.Make_Banner(&floors_);
  EXPECT_TRUE(Has_Picture());
  engine_.step(3);
  EXPECT_EQ(server_.Count("banner"), 1);
}

TEST_F(BannerPictureTest, SomethingThatIsNotAPictureShowsNothingAndCachesNothing) {
  Settle("${SERVER}/banner/missing.png");
  G.RB.Make_Banner(&floors_);
  // No texture will come, so the log line marks the end of the attempt; without this wait the two
  // checks below could pass before the download had finished.
  ASSERT_TRUE(Run_Until([this] { return Logged("is not a picture"); }));
  EXPECT_FALSE(Has_Picture());
  EXPECT_FALSE(std::filesystem::exists(Data_File("missing.png")));
}

TEST_F(BannerPictureTest, AnAddressNamingAGameFileNeverTouchesIt) {
  { std::ofstream(Data_File("Game.txt"), std::ios::binary) << "progress"; }
  // The server does have a picture under Game.txt, so the banner is shown and only the choice of
  // cache name decides whether the saved progress survives.
  Settle("${SERVER}/banner/Game.txt");
  G.RB.Make_Banner(&floors_);
  ASSERT_TRUE(Run_Until([this] { return Has_Picture(); }));
  std::ifstream in(Data_File("Game.txt"), std::ios::binary);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "progress");
}

TEST_F(BannerPictureTest, AHiddenNameIsShownButNotCached) {
  Settle("${SERVER}/banner/.sneaky.png");
  // Taken after Settle, so files written while the configuration loads are in both listings.
  std::vector<std::string> before = Data_Files();
  G.RB.Make_Banner(&floors_);
  ASSERT_TRUE(Run_Until([this] { return Has_Picture(); }));
  EXPECT_EQ(Data_Files(), before);
}

TEST(BannerCacheName, OnlyAPlainPictureNameInsideTheFolder) {
  // The second column is the cache name, empty when there is none. Query and fragment are cut:
  // x.JPG?v=2#top gives x.JPG. Percent codes are not decoded; the sign becomes an underscore, as a
  // space or backslash does, so a%2F..%2Fc.png stays one file name, a_2F.._2Fc.png.
  const std::pair<const char*, const char*> cases[] = {
      {"http://h.test/a/b.png", "b.png"},
      {"http://h.test/x.JPG?v=2#top", "x.JPG"},
      {"pic.jpeg", "pic.jpeg"},
      {"http://h.test/x y.jpg", "x_y.jpg"},
      {"http://h.test/a%2F..%2Fc.png", "a_2F.._2Fc.png"},
      {"http://h.test/evil\\..\\x.png", "evil_.._x.png"},
      {"http://h.test/../../Game.txt", ""},
      {"http://h.test/..", ""},
      {"http://h.test/.", ""},
      {"http://h.test/", ""},
      {"", ""},
      {"http://h.test/.png", ""},
      {"http://h.test/.hidden.png", ""},
      {"http://h.test/id.txt", ""},
      {"http://h.test/picture.png.txt", ""},
  };
  for (auto [url, name] : cases) EXPECT_EQ(ZK_Banner::Cache_Name(url), name) << url;
  EXPECT_EQ(ZK_Banner::Cache_Name("http://h.test/" + std::string(200, 'a') + ".png"), "");
}

struct Touch_Case {
  const char* name;
  engine::Vec2 down, move, up;
  bool visible;
  bool tap;
};

// GoogleTest finds this through the argument's namespace, so it stays beside Touch_Case; otherwise
// a failing case is printed as raw bytes.
void PrintTo(const Touch_Case& c, std::ostream* os) { *os << c.name; }

class BannerTouchTest : public Online_Fixture, public ::testing::WithParamInterface<Touch_Case> {
 protected:
  // One banner whose picture waits in the cache, so no server is needed.
  void SetUp() override {
    Online_Fixture::SetUp();
    engine::Image picture(420, 97, engine::Color4B{9, 9, 9, 255});
    ASSERT_TRUE(picture.saveToFile(engine_.dataDir() + "/touch.png"));
    G.RB.Init_ZK_Banner();
    G.RB.Set_Banner_List(1);
    G.RB.Set_Banner(0, "http://link.test/app", "", "http://h.test/touch.png");
    G.RB.Set_Banner_Count(1);
    G.RB.Select_Banner();
    G.RB.Make_Banner(&floors_);
    ASSERT_TRUE(G.RB.Get_Banner() && G.RB.Get_Banner()->getTexture());
    // Scaled by 1.5 the picture is 630 x 145.5, and the position is the middle of its bottom edge:
    // 360 - 315 = 45, 500 + 145.5 = 645.5.
    G.RB.Set_Position(360, 500);  // the box spans x 45-675, y 500-645.5
    // The tests compare the whole call list, so calls recorded during the setup are dropped.
    host_->Clear();
  }
  void TearDown() override {
    G.RB.Clean_Banner();
    Online_Fixture::TearDown();
  }
  engine::Node floors_;
};

TEST_P(BannerTouchTest, OnlyATapOnTheVisibleBannerOpensItsLink) {
  const Touch_Case& c = GetParam();
  G.RB.Set_Visible(c.visible);
  G.RB.Touch_Down(c.down);
  G.RB.Touch_Move(c.move);
  G.RB.Touch_Up(c.up);
  if (c.tap) {
    EXPECT_EQ(engine_.audio().count("SOUND_BUTTON.wav"), 1);
    EXPECT_STREQ(G.Text_Buffer, "[C]http://link.test/app");
    // Comparing the whole list fixes the order too: event, online check, then the link, which goes
    // out without the [C] prefix the event carries.
    EXPECT_EQ(host_->Calls, (std::vector<std::string>{"sendEvent(ADBANNER, CLICK, [C]http://link.test/app)",
                                                      "IsOnline", "ZK_AD_ad(http://link.test/app)"}));
  } else {
    EXPECT_EQ(engine_.audio().count("SOUND_BUTTON.wav"), 0);
    EXPECT_TRUE(host_->Calls.empty());
  }
}

// A drag of 9 is still a tap and one of 11 is not, up or down. Both long drags return to their
// starting point before the release, so a drag once too long stays cancelled. DownOutside starts
// left of the box edge at 45; UpOutside ends above the top at 645.5.
INSTANTIATE_TEST_SUITE_P(
    Touches, BannerTouchTest,
    ::testing::Values(Touch_Case{"Tap", {360, 550}, {362, 552}, {365, 556}, true, true},
                      Touch_Case{"SmallDrag", {360, 550}, {360, 559}, {360, 559}, true, true},
                      Touch_Case{"DragOverTen", {360, 550}, {360, 561}, {360, 550}, true, false},
                      Touch_Case{"DragDownward", {360, 600}, {360, 589}, {360, 600}, true, false},
                      Touch_Case{"DownOutside", {20, 550}, {30, 550}, {360, 550}, true, false},
                      Touch_Case{"UpOutside", {360, 550}, {360, 550}, {360, 700}, true, false},
                      Touch_Case{"Hidden", {360, 550}, {360, 550}, {360, 550}, false, false}),
    [](const ::testing::TestParamInfo<Touch_Case>& info) { return std::string(info.param.name); });

TEST_F(BannerTouchTest, ALinkOfAnotherSchemeIsNeverHandedToTheHost) {
  LogCapture log;
  G.RB.Set_Banner(0, "javascript:alert(1)", "", "http://h.test/touch.png");
  G.RB.Touch_Down({360, 550});
  G.RB.Touch_Up({360, 550});
  // The streamed front() is evaluated only when the check fails, which means the list has an
  // entry.
  EXPECT_TRUE(host_->Calls.empty()) << host_->Calls.front();
  EXPECT_GT(log.countContaining("javascript:alert(1) is not http, https or market:"), 0) << log.all();
}

TEST_F(BannerTouchTest, OfflineTheEventIsSentButTheLinkStaysClosed) {
  host_->Online = false;
  G.RB.Touch_Down({360, 550});
  G.RB.Touch_Up({360, 550});
  EXPECT_EQ(host_->Calls, (std::vector<std::string>{"sendEvent(ADBANNER, CLICK, [C]http://link.test/app)", "IsOnline"}));
}

}  // namespace

namespace {

TEST_F(BannerTouchTest, AScreenThatGoesWithoutCleaningUpLeavesNoBannerBehind) {
  // Takes away the banner SetUp made under floors_, so that the next one belongs to the screen
  // alone.
  G.RB.Clean_Banner();
  auto screen = std::make_unique<engine::Node>();
  G.RB.Make_Banner(screen.get());
  ASSERT_NE(G.RB.Get_Banner(), nullptr);
  // Destroying the screen takes its child sprite with it, so G.RB must forget its pointer without
  // Clean_Banner being called.
  screen.reset();
  EXPECT_EQ(G.RB.Get_Banner(), nullptr);
  G.RB.Set_Position(1, 2);  // nothing to move, and nothing dangling
  G.RB.Make_Banner(&floors_);
  ASSERT_NE(G.RB.Get_Banner(), nullptr);
  EXPECT_NE(G.RB.Get_Banner()->getTexture(), nullptr);
}

}  // namespace
