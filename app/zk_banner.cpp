/*
 * Fetches a configuration document and turns it into game settings and one house-ad banner that
 * can be tapped. Init_ZK_Banner clears the state and calls configReq; the reply goes through
 * onHttpReqCompleted to readJSON, which clamps the numbers into G.Client_Setting, fills
 * Banner_List and picks an entry. Make_Banner later attaches a sprite, and Get_Texture finds its
 * picture in memory, on disk or on the network. The sprite and the picture may become ready in
 * either order, and Show_Texture joins them. Both requests call back into this object, so it has
 * to stay alive until they complete.
 */
#include "app/zk_banner.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/globals.h"
#include "engine/director.h"
#include "engine/http.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "host/host_bridge.h"
#include "online/model/base64.h"
#include "online/model/client_setting_info.h"
#include "online/model/json_reader.h"
#include "online/model/online_setting.h"

namespace {

const char kConfigPath[] = "/quillmark/config.php?q=";
constexpr size_t kMaxCacheName = 128;
constexpr size_t kMaxLoggedDocument = 2048;  // bytes of a refused document kept in the log
constexpr size_t kMaxLoggedLink = 80;
// Written in lower case, because Is_Openable_Link lowers the scheme of a link before comparing it
// with these.
const char* const kOpenableSchemes[] = {"http", "https", ZK_Banner::kStoreScheme};

// Takes an unsigned char so that bytes above 127 do not turn negative; they are refused, as no
// list here holds them. The test for zero is needed because strchr also finds the string's
// terminator.
bool Is_Link_Character(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  // The unreserved and reserved characters of an address, and "%" of its escapes.
  return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != 0;
}

// The array is taken by reference so that sizeof gives the whole field. The last byte is never
// written after the memset, so a text of 512 bytes or more is cut to 511 and still ends in a NUL.
// A null text leaves the field blank.
void Copy_Field(char (&field)[kBannerTextSize], const char* text) {
  std::memset(field, 0, sizeof field);
  if (text) std::strncpy(field, text, sizeof field - 1);
}

// Copies by length, so a NUL inside the JSON string survives here. In an Android link that NUL
// then makes Is_Openable_Link refuse the text, instead of hiding what follows it.
std::string Member_String(const rapidjson::Value& object, const char* name) {
  if (!object.IsObject()) return std::string();
  auto it = object.FindMember(name);
  if (it == object.MemberEnd() || !it->value.IsString()) return std::string();
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Tests the member in place without copying the string, which keeps the scan in readJSON cheap for
// elements that are skipped.
bool Has_Android_Link(const rapidjson::Value& element) {
  if (!element.IsObject()) return false;
  auto it = element.FindMember("adlink_andro");
  return it != element.MemberEnd() && it->value.IsString() && it->value.GetStringLength() > 0;
}

// A missing or mistyped member leaves the field as it was; a whole number
// outside lo-hi (however large) is taken at the nearest end, with a log line.
// Returns whether the field was set.
bool Read_Int(const rapidjson::Value& object, const char* name, int& out, int lo, int hi) {
  // The object must already be known to be a JSON object, as readJSON checks before its first
  // call.
  auto it = object.FindMember(name);
  if (it == object.MemberEnd()) return false;
  const rapidjson::Value& v = it->value;
  long long wanted;
  // A number written with a fraction, even 5.0, is not an integer to RapidJSON and counts as
  // mistyped.
  if (v.IsInt64()) wanted = v.GetInt64();
  else if (v.IsUint64()) wanted = static_cast<long long>(hi) + 1;  // beyond any int
  else return false;
  // With limits 0 and 100, a value of 250 is kept at 100, -5 at 0, and 40 passes unchanged without
  // a log line. A value too big for a signed 64-bit integer arrives here as 101 and also ends at
  // 100.
  long long kept = std::max<long long>(lo, std::min<long long>(hi, wanted));
  if (kept != wanted) {
    if (v.IsUint64() && !v.IsInt64())
      engine::log("===>> Configuration : \"%s\" of %llu kept at %lld (the game uses %d-%d)", name,
                  static_cast<unsigned long long>(v.GetUint64()), kept, lo, hi);
    else
      engine::log("===>> Configuration : \"%s\" of %lld kept at %lld (the game uses %d-%d)", name, wanted, kept, lo,
                  hi);
  }
  out = static_cast<int>(kept);
  return true;
}

// Only a literal true has an effect. False, a number or a missing member leaves the setting as it
// was, so a document can switch these options on but not off.
void Read_True(const rapidjson::Value& object, const char* name, int& out) {
  auto it = object.FindMember(name);
  if (it != object.MemberEnd() && it->value.IsBool() && it->value.GetBool()) out = 1;
}

bool Ends_With_Picture_Extension(const std::string& name) {
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* ext : {".png", ".jpg", ".jpeg"}) {
    size_t n = std::strlen(ext);
    // The strict comparison wants at least one character before the extension, so a bare ".png"
    // does not count.
    if (lower.size() > n && lower.compare(lower.size() - n, n, ext) == 0) return true;
  }
  return false;
}

// The size is read from the header first, so a huge picture takes no memory.
bool Decode_Banner_Picture(const std::vector<uint8_t>& bytes, engine::Image& image) {
  return image.initWithImageData(bytes.data(), bytes.size(), ZK_Banner::kMaxPictureWidth,
                                 ZK_Banner::kMaxPictureHeight);
}

// Show_Texture crops the picture to this rectangle. At the banner scale of 1.5 the 420 by 97
// pixels cover 630 by 145.5 units.
const engine::Rect kPictureRect(0, 0, ZK_Banner::kPictureWidth, ZK_Banner::kPictureHeight);

}  // namespace

// The banner sprite tells the client when the tree destroys it, so that a
// screen that goes without Clean_Banner leaves no dangling pointer behind.
class ZK_Banner::Banner_Node : public engine::Sprite {
 public:
  // The owner is a plain pointer that the destructor uses, so the client must outlive each banner
  // sprite it has made.
  explicit Banner_Node(ZK_Banner* owner) : owner_(owner) {}
  ~Banner_Node() override {
    // Init_ZK_Banner can forget a sprite that is still in the tree, and a new one may follow. The
    // comparison keeps the late end of the old sprite from clearing the pointers to the new one.
    if (owner_->Banner_Sprite == this) {
      owner_->Banner_Sprite = nullptr;
      owner_->Banner_Parent = nullptr;
    }
  }

 private:
  ZK_Banner* owner_;
};

// Reducing pairs until none is left removes a whole run of backslashes that
// ends in a slash (three backslashes and a slash become one slash), so one
// pass that drops such runs gives the same text in linear time.
std::string removeSlash(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '\\') {
      out += text[i++];
      continue;
    }
    size_t run_end = text.find_first_not_of('\\', i);
    if (run_end == std::string::npos) run_end = text.size();
    // A run that ends the text or stands before some other character is copied unchanged. Before a
    // slash it is dropped, and the slash itself is copied on the next turn of the loop: "a\\\/b"
    // becomes "a/b", while "a\\b" stays as it is.
    if (run_end == text.size() || text[run_end] != '/') out.append(text, i, run_end - i);
    i = run_end;
  }
  return out;
}

bool ZK_Banner::Is_Openable_Link(const std::string& link) {
  size_t colon = link.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme;
  // The cast to unsigned char matters, since tolower is undefined for negative values other than
  // EOF.
  for (size_t i = 0; i < colon; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(link[i])));
  bool known = false;
  for (const char* allowed : kOpenableSchemes) known = known || scheme == allowed;
  if (!known) return false;
  for (unsigned char c : link)
    if (!Is_Link_Character(c)) return false;
  // A web address names a host; the store's addresses need only something after the scheme.
  if (scheme == kStoreScheme) return colon + 1 < link.size();
  // Since a colon was found, colon + 1 is at most the length, so compare cannot throw; a link that
  // ends at its colon simply fails to match.
  if (link.compare(colon + 1, 2, "//") != 0) return false;
  // For "http" the colon is at index 4, so the host begins at 7. A link that ends there, or goes
  // straight on with a path, query or fragment, has an empty host and is refused.
  size_t host = colon + 3;
  return host < link.size() && link[host] != '/' && link[host] != '?' && link[host] != '#';
}

ZK_Banner::ZK_Banner() = default;

ZK_Banner::~ZK_Banner() = default;

void ZK_Banner::Init_ZK_Banner() {
  Banner_Parent = nullptr;
  Banner_Sprite = nullptr;
  Banner_Texture.reset();
  Banner_List.reset();
  Banner_List_Size = 0;
  Banner_Count = 0;
  Banner_Select = 0;
  Touch_Armed = 0;
  Touch_Start_Y = 0;
  DownLoad = -1;
  // Runs after the reset on purpose: a Banner_Count left from before would make CHK_Online mark
  // the download as ended.
  CHK_Online();
  if (!Online) return;
  if (Get_Online_Setting().Server_Base.empty()) {
    engine::log("===>> No configuration server is set; the game goes on offline");
    DownLoad = 0;
    return;
  }
  configReq();
}

// Ends the download state when there is nothing to wait for, either because the host is offline or
// because banners are already present. Otherwise DownLoad keeps its value.
void ZK_Banner::CHK_Online() {
  Online = isOnlineJNI();
  if (!Online || Banner_Count != 0) DownLoad = 0;
}

// Sends the configuration id as a base64 query. The reply body is base64 too and is decoded before
// readJSON sees it.
void ZK_Banner::configReq() {
  const Online_Setting_Info& setting = Get_Online_Setting();
  std::string query = "cfg=" + setting.Config_Id;
  std::string url = setting.Server_Base + kConfigPath + base64_encode(query);
  engine::Director* director = engine::Director::getInstance();
  if (!director) {
    DownLoad = 0;
    return;
  }
  engine::HttpRequest request;
  request.url = url;
  request.tag = "config";
  request.onComplete = [this](const engine::HttpResponse& response) { onHttpReqCompleted(nullptr, &response); };
  // Set before sending, so that a completion arriving during the call can put it to 0 without
  // being overwritten afterwards.
  DownLoad = 1;
  director->getHttpClient().sendImmediate(std::move(request));
}

void ZK_Banner::onHttpReqCompleted(engine::Node* /*node*/, const engine::HttpResponse* response) {
  if (!response) {
    DownLoad = 0;
    return;
  }
  // A transfer that broke off after its status line has a status of 200 but no body.
  if (response->statusCode == 200 && !response->transferFailed) {
    std::string body(response->body.begin(), response->body.end());
    readJSON(base64_decode(body));
    return;
  }
  DownLoad = 0;
  engine::log("===>> Error:%ld  [%s]", response->statusCode, response->errorText.c_str());
}

// Applies the document in one pass, and each way out sets DownLoad to 0. A text that does not
// parse to an object changes no setting and no banner.
void ZK_Banner::readJSON(const std::string& text) {
  // Whatever follows the last closing brace is cut off before parsing, so trailing bytes after the
  // document do not make it fail.
  size_t last = text.rfind('}');
  std::string json = last == std::string::npos ? std::string() : text.substr(0, last + 1);
  rapidjson::Document doc;
  Json_Parse_Result parsed = Parse_Json_Limited(doc, json);
  if (!parsed.ok || !doc.IsObject()) {
    DownLoad = 0;
    // A hostile document can be megabytes long; the log keeps its start.
    engine::log("===>> JSON parse error (%s at %zu) : %.*s%s", parsed.ok ? "not an object" : parsed.error.c_str(),
                parsed.offset, static_cast<int>(std::min(text.size(), kMaxLoggedDocument)), text.c_str(),
                text.size() > kMaxLoggedDocument ? "..." : "");
    return;
  }
  Read_Int(doc, "goldBonusPercent", G.Client_Setting.Gold_Bonus_Percent, kMinGoldBonusPercent, kMaxGoldBonusPercent);

  auto banners = doc.FindMember("adbanner");
  if (banners != doc.MemberEnd() && banners->value.IsArray()) {
    // Elements without an Android link are skipped and leave no gap. Only the
    // usable ones are counted, and only the first few kept, before any record
    // is allocated: a hostile list of millions of elements costs nothing.
    // A banner whose link the host may not open is dropped as well.
    const rapidjson::Value& list = banners->value;
    // Holds the index of each element to keep, with its cleaned link. The other two texts are read
    // in the second loop, for these elements only.
    std::vector<std::pair<rapidjson::SizeType, std::string>> usable;
    int refused = 0;
    for (rapidjson::SizeType k = 0; k < list.Size(); ++k) {
      if (!Has_Android_Link(list[k])) continue;
      // Checked only when one more element with a link turns up, so exactly 16 banners give no
      // message and the 17th ends the scan.
      if (usable.size() == kMaxBanners) {
        engine::log("===>> Configuration : more than %d banners; the rest are ignored", kMaxBanners);
        break;
      }
      std::string android = removeSlash(Member_String(list[k], "adlink_andro"));
      // The cut comes before the link check, so the text that is judged is the very text that is
      // stored and later opened.
      if (android.size() >= kBannerTextSize) android.resize(kBannerTextSize - 1);  // as the record keeps it
      if (!Is_Openable_Link(android)) {
        // Only the first refusal is logged with its link; the total follows after the loop when
        // there were more. A long list of bad links therefore adds two lines at most.
        if (refused++ == 0)
          engine::log("===>> Configuration : a banner link that is not http, https or %s: is dropped (%.*s)",
                      kStoreScheme, static_cast<int>(std::min<size_t>(android.size(), kMaxLoggedLink)),
                      android.c_str());
        continue;
      }
      usable.emplace_back(k, std::move(android));
    }
    if (refused > 1) engine::log("===>> Configuration : %d banners dropped for their links", refused);
    Set_Banner_List(static_cast<int>(usable.size()));
    int filled = 0;
    for (const auto& [k, android] : usable) {
      std::string ios = removeSlash(Member_String(list[k], "adlink_ios"));
      std::string image = Member_String(list[k], "adimgurl");
      Set_Banner(filled++, android.c_str(), ios.c_str(), image.c_str());
    }
    Set_Banner_Count(filled);
    // Selection must wait until the count is set, because Select_Banner draws its index from it.
    if (filled > 0) Select_Banner();
  }

  // The countdown restarts only when the document really gave a number, and it starts from the
  // clamped value. Without the member, a countdown under way is left alone.
  if (Read_Int(doc, "adshowplaycount", G.Client_Setting.Ad_Show_Play_Count, kMinAdShowPlayCount, kMaxAdShowPlayCount))
    G.Ad_Countdown = G.Client_Setting.Ad_Show_Play_Count;
  Read_True(doc, "allowautologin", G.Client_Setting.Allow_Auto_Login);
  Read_True(doc, "allowfbanNativead", G.Client_Setting.Allow_Native_Ad);
  DownLoad = 0;
  engine::log("===>> Configuration : %d banners, gold %d, ad every %d", Banner_Count,
              G.Client_Setting.Gold_Bonus_Percent, G.Client_Setting.Ad_Show_Play_Count);
  // The host gets the decoded text as it came, not the copy trimmed at the last brace.
  setConfigJSONOnJAVAJNI(text.c_str());
}

void ZK_Banner::Set_Banner_List(int n) {
  // The old records stay allocated here, but a count of 0 is enough for Selected to return null.
  if (n <= 0) {
    Banner_Count = 0;
    return;
  }
  if (n > kMaxBanners) {
    engine::log("===>> Banner list of %d cut to %d", n, kMaxBanners);
    n = kMaxBanners;
  }
  Banner_Count = n;
  // Value-initialised: every record starts as zeros.
  Banner_List.reset(new ZK_Banner_Info[static_cast<size_t>(n)]());
  Banner_List_Size = n;
}

void ZK_Banner::Set_Banner(int index, const char* android, const char* ios, const char* image) {
  // Checked against the records allocated, not Banner_Count, which Set_Banner_Count can change
  // without touching the array.
  if (!Banner_List || index < 0 || index >= Banner_List_Size) return;
  ZK_Banner_Info& info = Banner_List[static_cast<size_t>(index)];
  Copy_Field(info.Link_Android, android);
  Copy_Field(info.Link_IOS, ios);
  Copy_Field(info.Image_URL, image);
}

void ZK_Banner::Select_Banner() {
  // lrand48 is never negative, so the remainder is a valid index: with 3 banners, a draw of 7
  // selects index 1. The count test also prevents a division by zero.
  if (Banner_Count > 0 && Online) Banner_Select = static_cast<int>(lrand48() % Banner_Count);
}

// The one gate for reading a record. It tests the index against both the count and the allocated
// size, since the two are set separately, and gives nothing while offline.
const ZK_Banner_Info* ZK_Banner::Selected() const {
  if (Banner_Count <= 0 || !Online || !Banner_List || Banner_Select < 0 || Banner_Select >= Banner_Count ||
      Banner_Select >= Banner_List_Size)
    return nullptr;
  return &Banner_List[static_cast<size_t>(Banner_Select)];
}

// Turns a blank text into null, so callers need one test for both "no banner" and "banner without
// this text".
const char* ZK_Banner::Field_Or_Null(const char* field) const { return field && field[0] ? field : nullptr; }

const char* ZK_Banner::Get_Address_Android() const {
  const ZK_Banner_Info* info = Selected();
  return info ? Field_Or_Null(info->Link_Android) : nullptr;
}

const char* ZK_Banner::Get_Address_IOS() const {
  const ZK_Banner_Info* info = Selected();
  return info ? Field_Or_Null(info->Link_IOS) : nullptr;
}

const char* ZK_Banner::Get_Address_IMG() const {
  const ZK_Banner_Info* info = Selected();
  return info ? Field_Or_Null(info->Image_URL) : nullptr;
}

void ZK_Banner::Make_Banner(engine::Node* parent) {
  Banner_Parent = parent;
  if (Banner_Sprite || Banner_Count < 1 || !parent) return;
  auto sprite = std::make_unique<Banner_Node>(this);
  sprite->setAnchorPoint({0.5f, 0});
  sprite->setScale(kBannerScale);
  // The parent owns the sprite from here on. The pointer must be stored before Get_Texture runs,
  // because Show_Texture does nothing without a sprite and a picture already in memory is shown at
  // once.
  Banner_Sprite = parent->addChild(std::move(sprite));
  Get_Texture(nullptr, nullptr);
}

void ZK_Banner::Clean_Banner() {
  if (!Banner_Parent || !Banner_Sprite) return;
  // If the removal destroys the node, its destructor has already cleared both members, so nothing
  // may be read through them after this. Banner_Texture is kept for the next Make_Banner.
  Banner_Sprite->removeFromParent();
  Banner_Sprite = nullptr;
  Banner_Parent = nullptr;
}

void ZK_Banner::Set_Position(float x, float y) {
  if (Banner_Sprite) Banner_Sprite->setPosition(x, y);
}

void ZK_Banner::Set_Visible(bool visible) {
  if (Banner_Sprite) Banner_Sprite->setVisible(visible);
}

bool ZK_Banner::Get_Visible() const { return Banner_Sprite && Banner_Sprite->isVisible(); }

void ZK_Banner::Show_Texture() {
  if (Banner_Sprite && Banner_Texture) Banner_Sprite->setTexture(Banner_Texture, kPictureRect);
}

std::string ZK_Banner::Cache_Name(const std::string& url) {
  // The query goes first, so a slash inside it cannot be mistaken for the last one of the path.
  // "a/Pic%20one.PNG?v=b/c" is cut to "a/Pic%20one.PNG" and gives "Pic_20one.PNG".
  std::string path = url.substr(0, url.find_first_of("?#"));
  size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (char& c : name) {
    bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                c == '_' || c == '-';
    if (!safe) c = '_';
  }
  if (name.empty() || name[0] == '.' || name.size() > kMaxCacheName || !Ends_With_Picture_Extension(name))
    return std::string();
  return name;
}

void ZK_Banner::Get_Texture(engine::Sprite* /*sprite*/, const char* /*name*/) {
  if (Banner_Texture) {
    Show_Texture();
    return;
  }
  const char* url = Get_Address_IMG();
  engine::Director* director = engine::Director::getInstance();
  if (!url || !director) return;
  std::string name = Cache_Name(url);
  if (name.empty()) engine::log("===>> Banner picture %s has no safe cache name; it is not cached", url);
  // An empty path stands for "not cached" and skips the disk lookup, going straight to the
  // download.
  std::string path = name.empty() ? std::string() : director->getFileUtils().getWritablePath() + name;
  if (!path.empty() && director->getFileUtils().isFileExist(path)) {
    std::vector<uint8_t> bytes = director->getFileUtils().getDataFromFile(path);
    engine::Image image;
    if (Decode_Banner_Picture(bytes, image)) {
      Banner_Texture = director->getTextureCache().addImage(std::move(image), path);
      Show_Texture();
      return;
    }
    // Only this cache file is removed, so that a refused picture is not tried at every start.
    engine::log("===>> Banner cache %s is not a usable picture; it is removed and downloaded again", path.c_str());
    std::remove(path.c_str());
  }
  engine::HttpRequest request;
  request.url = url;
  // The tag carries the address to onHttpRequestCompleted, which derives the cache name from it
  // rather than from the current selection.
  request.tag = url;
  request.onComplete = [this](const engine::HttpResponse& response) { onHttpRequestCompleted(nullptr, &response); };
  director->getHttpClient().send(std::move(request));
}

void ZK_Banner::onHttpRequestCompleted(engine::HttpClient* /*client*/, const engine::HttpResponse* response) {
  engine::Director* director = engine::Director::getInstance();
  if (!response || !director) return;
  engine::Image image;
  if (!Decode_Banner_Picture(response->body, image)) {
    engine::log("===>> Banner picture %s is not a picture (status %ld, %s)", response->tag.c_str(),
                response->statusCode, response->errorText.c_str());
    return;
  }
  // The texture cache takes the image by move, so a second copy is kept for writing the file.
  engine::Image copy = image;
  Banner_Texture = director->getTextureCache().addImage(std::move(image), response->tag);
  // The picture is shown before it is saved, so a failed write costs only the cached file. If the
  // sprite is gone by now, the texture waits for the next one.
  Show_Texture();

  std::string name = Cache_Name(response->tag);
  if (name.empty()) return;
  std::string path = director->getFileUtils().getWritablePath() + name;
  if (!copy.saveToFile(path)) engine::log("===>> Cannot write the banner cache %s", path.c_str());
}

bool ZK_Banner::Contains(const engine::Vec2& p) const {
  return Banner_Sprite && Banner_Sprite->isVisible() && Banner_Sprite->getBoundingBox().containsPoint(p);
}

void ZK_Banner::Touch_Down(const engine::Vec2& p) {
  Touch_Start_Y = p.y;
  Touch_Armed = Contains(p) ? 1 : 0;
}

void ZK_Banner::Touch_Move(const engine::Vec2& p) {
  // Only vertical travel counts. From a start at 300, a move to 310 keeps the press armed and 311
  // ends it; coming back does not arm it again.
  if (Touch_Armed && std::abs(Touch_Start_Y - p.y) > kTapSlop) Touch_Armed = 0;
}

void ZK_Banner::Touch_Up(const engine::Vec2& p) {
  if (!Touch_Armed) return;
  // Cleared before the remaining checks, so one press can open the link at most once, whichever
  // way the method ends.
  Touch_Armed = 0;
  if (!Contains(p)) return;
  G.Sound_Play("SOUND_BUTTON.wav");
  const char* link = Get_Address_Android();
  if (!link) return;
  // Set_Banner stores any text it is given, so the link is checked here as well as in readJSON.
  if (!Is_Openable_Link(link)) {
    engine::log("===>> Banner link %.*s is not http, https or %s:; it is not opened", static_cast<int>(kMaxLoggedLink),
                link, kStoreScheme);
    return;
  }
  // A link near the field's size loses its tail in the label; the host still gets all of it.
  if (std::snprintf(G.Text_Buffer, sizeof G.Text_Buffer, "[C]%s", link) >= static_cast<int>(sizeof G.Text_Buffer))
    engine::log("===>> Banner link cut in the analytics label");
  GA_SendEventJNI("ADBANNER", "CLICK", G.Text_Buffer);
  ShowAD_ZK(link);
}
