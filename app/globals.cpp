/*
 * Holds the global context that the screens share and wires it to the code below it, so that the
 * progress model never has to include it. The constructor first sets start values, then installs
 * callbacks through which the model reaches the engine services, device language, ad flag and
 * screen metrics. At start-up the options are loaded first, since they pick the text language; the
 * cloud date and ad flag follow through the record's Loaded link. Small values live in files of
 * their own, and a read that fails leaves the field in memory as it was. The free functions
 * measure the screen and the frame time and write their results back into the context.
 */
#include "app/globals.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "app/host_answers.h"
#include "engine/atomic_file.h"
#include "engine/design_size.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/record_file.h"
#include "host/host_texts.h"
#include "progress/cloud_bridge.h"
#include "progress/frame_step.h"
#include "progress/model_services.h"
#include "progress/text_lines.h"

Game_Globals G;
int32_t g_Tic_Time_Old = 0;

namespace {
constexpr float kRadToDeg = 57.295780181884766f;
using engine::kDesignHeight;
using engine::kDesignWidth;

// Goes through an int32_t so that the file holds exactly the four bytes Read_Int_File asks for.
void Write_Int_File(const char* name, int value) {
  int32_t v = value;
  engine::writeRecordFile(g_Get_File_Path(name), &v, sizeof v);
}

// Reads a 4-byte integer file, or its last good copy; when neither reads the
// field keeps its value, and (if `create` is set) the file is made from it.
void Read_Int_File(const char* name, int& value, bool create) {
  int32_t v = 0;
  // No check function is passed, because any four bytes make a valid integer; the cloud date,
  // being text, does pass one.
  if (engine::readRecordFile(g_Get_File_Path(name), &v, sizeof v, nullptr).source != engine::RecordSource::None) {
    value = v;
    return;
  }
  if (create) Write_Int_File(name, value);
}

// A date text ends within the block and holds no control character.
bool Cloud_File_Reads(const uint8_t* bytes) {
  for (size_t i = 0; i < sizeof G.Cloud_Date; ++i) {
    // The first zero ends the check, so bytes after it are not looked at: "00/00/0000" passes at
    // index 10, and an empty text passes at index 0. Bytes of 0x80 and above pass too, so the text
    // need not be ASCII. A block without a zero fails.
    if (bytes[i] == 0) return true;
    if (bytes[i] < 0x20 || bytes[i] == 0x7F) return false;
  }
  return false;
}

// The model floor reaches the running engine, the device's language and the state kept
// beside the progress record through what is installed here.
void Link_The_Model(Game_Globals& g) {
  // The services are gathered anew on each request, since the director may not exist yet when this
  // is installed; without one only the language is filled in.
  Set_Model_Services([&g] {
    Model_Services services;
    services.Device_Language = g.Language_My;
    if (engine::Director* d = engine::Director::getInstance()) {
      services.Files = &d->getFileUtils();
      services.Clock = &d->getClock();
      services.Audio = &d->getAudio();
      services.Messages = &d->getMessageBox();
    }
    return services;
  });
  // The links belong to the Game_Info class and not to one record, so the fresh Game_Info that
  // Reset assigns still finds them.
  Game_Info_Links links;
  links.First_Launch = [&g] {
    int language = ZK_Option::Language_For_Device(g.Language_My);
    engine::log("===>> First launch : Language_My : %s, Language : %d", g.Language_My, language);
    g.Option.Set_Language(language);
    // The text table was loaded before the device language was known; without this a first
    // launch would show every screen in language 0 until the game was started again.
    if (language != 0) g.Text.Set_Country(static_cast<uint8_t>(language));
    // Kept, or the next start (which finds "Game.txt") would fall back to language 0.
    g.Option.Save();
  };
  // Runs once the record is loaded. The date load may write "Cloud.txt" from memory, so
  // Init_Define has to have put its start date there before.
  links.Loaded = [&g] {
    g.Google_Cloud_Date_Load();
    g.Load_AD();
  };
  links.Get_No_Ad = [&g] { return static_cast<int>(g.No_Ad); };
  links.Set_No_Ad = [&g](int no_ad) { g.No_Ad = no_ad; };
  links.Screen = [&g] { return Screen_Frame{g.Screen_Center_X, g.Screen_Center_Y, g.Design_Left, g.Design_Top}; };
  Game_Info::Set_Links(std::move(links));
  Set_Cloud_Load_Receiver([&g](PN_Packet& packet) { g.Info.Load_Cloud(packet); });
  Set_Game_Text_Source([&g](int number) { return std::string(g.Text.Get_Text(number)); });
}
}  // namespace

// Reset comes first, so that the fields, the character arrays among them, have values before any
// callback can read them.
Game_Globals::Game_Globals() : RB(*new ZK_Banner) {
  Reset();
  Link_The_Model(*this);
  Install_Host_Answers();
}

Game_Globals::~Game_Globals() = default;

void Game_Globals::Reset() {
  std::memset(View_Name, 0, sizeof View_Name);
  std::strcpy(View_Name, "Maze");
  Screen_Center_X = Screen_Center_Y = Screen_Width = Screen_Height = 0;
  Scale_X = Scale_Y = Design_Left = Design_Top = 0;
  std::memset(Text_Buffer, 0, sizeof Text_Buffer);
  Info = Game_Info();
  Time_Reset = false;
  Option = ZK_Option();
  Current_Stage_Scene = nullptr;
  Music_Was_Playing = false;
  Ad_Countdown = 3;
  Interstitial_Closed = 0;
  Ad_Next_Stage = 0;
  No_Ad = 0;
  Video_Reward_Given = 0;
  Banner_Ad_Shown = 0;
  std::memset(Storage_Directory, 0, sizeof Storage_Directory);
  GooglePlay_Connecting = -10;
  GooglePlay_DisConnecting = -10;
  Play_LogIn = 0;
  GooglePlay_Touch = -1;
  Auto_LogIn = 0;
  Google_Billing_Result = -1;
  Purchases = Purchase_Queue();
  std::memset(Cloud_Date, 0, sizeof Cloud_Date);
  Cloud_Date_Received = 0;
  Cloud_Save_Result = -1;
  Cloud_Load_Result = -1;
  std::memset(UUID, 0, sizeof UUID);
  Client_Setting = Client_Setting_Info();
  Daily_Bonus_Given = false;
  Country_KR = 0;
  std::memset(Language_My, 0, sizeof Language_My);
}

// Must run before the progress record is loaded: it overwrites Cloud_Date with the start date, and
// would wipe one that Google_Cloud_Date_Load had already read.
void Game_Globals::Init_Define() {
  Option.Load();
  // Needs the loaded options; before Option.Load the language would still be the default one.
  Text.Set_Country(static_cast<uint8_t>(Option.Get_Language()));
  // A missing "LogIn.txt" is created here from the current flag.
  Read_Int_File("LogIn.txt", Play_LogIn, true);
  std::memset(Cloud_Date, 0, sizeof Cloud_Date);
  std::strcpy(Cloud_Date, "00/00/0000");
}

// Gives the number playEffect returns, or 0 when there is no director to play through.
unsigned Game_Globals::Sound_Play(const char* file, bool loop) {
  engine::Director* d = engine::Director::getInstance();
  if (!d) return 0;
  return d->getAudio().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Game_Globals::Music_Pause() {
  if (engine::Director* d = engine::Director::getInstance()) d->getAudio().pauseBackgroundMusic();
}

void Game_Globals::Music_Resume() {
  if (engine::Director* d = engine::Director::getInstance()) d->getAudio().resumeBackgroundMusic();
}

void Game_Globals::Set_GooglePlay_LogIn(int value) {
  Play_LogIn = value;
  Write_Int_File("LogIn.txt", value);
}

void Game_Globals::Google_Cloud_Date_Save() {
  engine::writeRecordFile(g_Get_File_Path("Cloud.txt"), Cloud_Date, sizeof Cloud_Date);
}

// The file is read into a local block first, so a failed read leaves the date in memory whole and
// fit to be written out as the new file.
void Game_Globals::Google_Cloud_Date_Load() {
  char buffer[sizeof Cloud_Date] = {};
  if (engine::readRecordFile(g_Get_File_Path("Cloud.txt"), buffer, sizeof buffer, Cloud_File_Reads).source ==
      engine::RecordSource::None) {
    // Missing, or neither the file nor its copy reads: made from the date in memory.
    Google_Cloud_Date_Save();
    return;
  }
  std::memcpy(Cloud_Date, buffer, sizeof Cloud_Date);
  Cloud_Date[sizeof Cloud_Date - 1] = 0;
}

// Unlike the sign-in flag, a missing file is not created: No_Ad keeps its value and the file
// appears only with Save_AD.
void Game_Globals::Load_AD() { Read_Int_File("root_S.txt", No_Ad, false); }

void Game_Globals::Save_AD() { Write_Int_File("root_S.txt", No_Ad); }

// Keeps at most 12 characters and stores 13 bytes, the last of them zero. A null text stores an
// empty id. When the write fails the field is cleared again, so memory does not hold an id that
// the file lacks.
bool Game_Globals::Set_UUID(const char* text) {
  std::memset(UUID, 0, sizeof UUID);
  if (text) std::strncpy(UUID, text, 12);
  if (engine::writeFileAtomically(g_Get_File_Path("id.txt"), UUID, 13)) return true;
  engine::log("===>> Set_UUID : \"id.txt\" could not be written; the id is not kept");
  std::memset(UUID, 0, sizeof UUID);
  return false;
}

// Reads the file on every call. Null means it could not be read, and UUID is then left alone. The
// pointer leads into the context's own field, so the next Set_UUID or Get_UUID changes the text
// behind it.
const char* Game_Globals::Get_UUID() {
  char buffer[13] = {};
  long n = engine::readFileInto(g_Get_File_Path("id.txt"), buffer, sizeof buffer);
  if (n < 0) return nullptr;
  std::memset(UUID, 0, sizeof UUID);
  std::memcpy(UUID, buffer, static_cast<size_t>(n));
  UUID[12] = 0;
  return UUID;
}

// Bits count from the most significant end: bit 0 is 0x80, bit 2 is 0x20 and bit 7 is 0x01.
// Get_Bit counts the same way. Only the lowest bit of value is used, and a bit outside 0 to 7
// changes nothing.
void Game_Globals::Set_Bit(uint8_t& byte, int bit, int value) const {
  if (bit < 0 || bit > 7) return;
  byte |= static_cast<uint8_t>((value & 1) << (7 - bit));
}

int Game_Globals::Get_Bit(uint8_t byte, int bit) const {
  if (bit < 0 || bit > 7) return 0;
  return (byte >> (7 - bit)) & 1;
}

// Sets the design resolution and then fills G's metrics from the window size that results, so it
// must run before screens place anything by those fields.
void Calculation_Resolution(engine::Director* director) {
  const float W = director->getFrameSize().width;
  const float H = director->getFrameSize().height;
  float w = kDesignWidth, h = kDesignHeight;
  if (W > 0 && H > 0) {
    // Keep the frame's aspect ratio, scaled so that it just holds the design area.
    float s = std::max(kDesignWidth / W, kDesignHeight / H);
    w = W * s;
    h = H * s;
    // Rounding is snapped away because Letterbox_Bars compares with the exact design size and
    // would otherwise add hairline bars.
    if (std::fabs(w - kDesignWidth) < 0.01f) w = kDesignWidth;
    if (std::fabs(h - kDesignHeight) < 0.01f) h = kDesignHeight;
  }
  director->setDesignResolutionSize(w, h, engine::ResolutionPolicy::SHOW_ALL);
  engine::Size win = director->getWinSize();
  G.Screen_Center_X = win.width * 0.5f;
  G.Screen_Center_Y = win.height * 0.5f;
  G.Screen_Width = win.width;
  G.Screen_Height = win.height;
  G.Scale_X = win.width / kDesignWidth;
  G.Scale_Y = win.height / kDesignHeight;
  G.Design_Left = G.Screen_Center_X - kDesignWidth / 2;
  // Y grows upwards, so the top edge lies half a design height above the centre.
  G.Design_Top = G.Screen_Center_Y + kDesignHeight / 2;
}

// Measures the time since the previous call, whoever made it, so a second caller within a frame
// would take part of the first one's step.
float Get_Time_Delta() {
  engine::Director* d = engine::Director::getInstance();
  int64_t micros = d ? d->getClock().nowMicros() : 0;
  const int32_t now = Frame_Millis(micros);
  float step = 0;
  // A stored reading of 0 means there was no earlier call, and the step is then 0.
  if (g_Tic_Time_Old != 0) step = Frame_Step_Seconds(g_Tic_Time_Old, now);
  g_Tic_Time_Old = now;
  // Swallows one step, after a pause for example. The new reading is already stored, so the next
  // step counts from here and not from before the break.
  if (G.Time_Reset) {
    G.Time_Reset = false;
    return 0;
  }
  return step;
}

// Expects unit vectors and gives the counter-clockwise turn from a to b in degrees. From (1, 0) to
// (0, 1) the cross product is 1 and the result 90; to (0, -1) it is -1, so 90 becomes 360 - 90 =
// 270.
float Vec2Angle(const engine::Vec2& a, const engine::Vec2& b) {
  // Rounding can push the dot product of unit vectors just past 1.
  float dot = std::max(-1.0f, std::min(1.0f, a.dot(b)));
  float angle = std::acos(dot) * kRadToDeg;
  float crossZ = a.x * b.y - a.y * b.x;
  return -crossZ > 0 ? 360 - angle : angle;
}

void g_Get_Line(const char* source, int length, int* position, char* destination, int size) {
  Next_Text_Line(source, length, position, destination, size);
}

std::string g_Get_File_Path(const char* name) { return Record_Path(name); }

// The folder and the name are joined as they are, so Storage_Directory has to end with its own
// separator.
std::string g_Get_Storage_Path(const char* name) {
  std::string path = std::string(G.Storage_Directory) + name;
  engine::log("===>>Puzzle : Storage_Path => %s", path.c_str());
  return path;
}
