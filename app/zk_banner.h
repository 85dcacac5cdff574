// The client of the configuration server: once per run it fetches the
// configuration document (a few numbers that steer the ads and a list of
// house-ad banners), picks one banner, shows its picture on the tower, caches
// the picture in the writable folder and opens the banner's link through the
// host when the player taps it.
//
// It is a layer that is never placed in a scene: it only owns the banner
// sprite, which it attaches to a screen's node.
#pragma once

#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/types.h"

namespace engine {
class HttpClient;
class Sprite;
class Texture2D;
struct HttpResponse;
}  // namespace engine

constexpr int kBannerTextSize = 512;

// One banner; each text is NUL-terminated and cut to 511 bytes.
struct ZK_Banner_Info {
  char Link_Android[kBannerTextSize];
  char Link_IOS[kBannerTextSize];   // stored, never opened
  char Image_URL[kBannerTextSize];
};

class ZK_Banner : public engine::Layer {
 public:
  // The part of the picture shown, in pixels, and the sprite's scale.
  static constexpr float kPictureWidth = 420, kPictureHeight = 97;
  static constexpr float kBannerScale = 1.5f;
  // Pictures far larger than a banner are refused, and so never cached (pixels).
  static constexpr int kMaxPictureWidth = 2048, kMaxPictureHeight = 1024;
  // A press that moves further than this (design units, vertically) is a drag of the tower.
  static constexpr float kTapSlop = 10;
  // Banners kept from one document; the tower shows one of them.
  static constexpr int kMaxBanners = 16;

  ZK_Banner();
  ~ZK_Banner() override;

  // Start-up, from the splash: clears everything and sends the configuration
  // request when the host is online and a server is set.
  void Init_ZK_Banner();
  // -1 not started, 1 request in flight, 0 ended (answered, failed or not needed).
  int Get_DownLoad() const { return DownLoad; }
  void CHK_Online();
  bool Get_Online() const { return Online; }

  void configReq();
  // Completion of the configuration request; a null response means none came.
  void onHttpReqCompleted(engine::Node* node, const engine::HttpResponse* response);
  // Applies a decoded configuration document.
  void readJSON(const std::string& text);

  void Set_Banner_List(int n);
  void Set_Banner_Count(int n) { Banner_Count = n; }
  int Get_Banner_Count() const { return Banner_Count; }
  int Get_Banner_List_Size() const { return Banner_List_Size; }  // records allocated
  void Set_Banner(int index, const char* android, const char* ios, const char* image);
  void Select_Banner();
  int Get_Banner_Select() const { return Banner_Select; }
  // The selected banner's texts, or null when there is none to show.
  const char* Get_Address_Android() const;
  const char* Get_Address_IOS() const;
  const char* Get_Address_IMG() const;

  // The banner sprite: attached to `parent` (a screen's node), placed by its bottom centre.
  void Make_Banner(engine::Node* parent);
  void Clean_Banner();
  engine::Sprite* Get_Banner() const { return Banner_Sprite; }
  void Set_Position(float x, float y);
  void Set_Visible(bool visible);
  bool Get_Visible() const;
  // Loads the selected banner's picture from the cache or the server (the arguments are unused).
  void Get_Texture(engine::Sprite* sprite, const char* name);
  // Completion of a picture download.
  void onHttpRequestCompleted(engine::HttpClient* client, const engine::HttpResponse* response);

  // Touches in the space of the banner's parent.
  void Touch_Down(const engine::Vec2& p);
  void Touch_Move(const engine::Vec2& p);
  void Touch_Up(const engine::Vec2& p);

  // The cache file for a picture address: the last part of the address without
  // its query, characters outside letters, digits, ".", "_" and "-" turned into
  // "_"; empty (not cached) unless it is a ".png", ".jpg" or ".jpeg" name that
  // does not begin with ".". So no address can name a file outside the
  // writable folder, or one of the game's own files.
  static std::string Cache_Name(const std::string& url);

  // The scheme of the store's own addresses on the phone.
  static constexpr const char* kStoreScheme = "market";
  // Whether the host may be asked to open `link`: an http or https address
  // with a host, or one of the store's, made only of the characters an
  // address may hold (no blank, control character, quote, "<", ">", "\\",
  // "`", "{", "}", "|" or "^"); the scheme in any case.
  static bool Is_Openable_Link(const std::string& link);

 private:
  class Banner_Node;
  const ZK_Banner_Info* Selected() const;
  const char* Field_Or_Null(const char* field) const;
  void Show_Texture();
  bool Contains(const engine::Vec2& p) const;

  engine::Node* Banner_Parent = nullptr;
  engine::Sprite* Banner_Sprite = nullptr;
  std::shared_ptr<engine::Texture2D> Banner_Texture;
  int Touch_Armed = 0;
  float Touch_Start_Y = 0;
  std::unique_ptr<ZK_Banner_Info[]> Banner_List;
  int Banner_List_Size = 0;  // records allocated
  int Banner_Count = 0;
  int Banner_Select = 0;
  bool Online = false;
  int DownLoad = -1;
};

// Every backslash-slash pair becomes a single slash, until none is left.
std::string removeSlash(const std::string& text);
