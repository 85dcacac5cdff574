// The game in a browser tab: the SDL window is the page's canvas, the frame loop is the
// browser's (one frame per animation frame, never a blocking loop), saves live in IndexedDB
// (pre.js mounts them), sound starts with the first touch or key (browsers refuse it before),
// and a hidden tab is the game going to the background.
//
// The page passes flags as program arguments (index.html takes them from its address):
// --lang, --offline, --server, --stage, as on the desktop.
#include <cxxabi.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "app/globals.h"
#include "app/launch.h"
#include "editor/install_editor.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sdl/desktop_window.h"
#include "engine/sdl/font_catalog.h"
#include "engine/sdl/sdl_services.h"
#include "engine/transition.h"
#include "engine/web/web_services.h"
#include "engine/window_input.h"
#include "editor/install_editor.h"
#include "maze/install_stage.h"
#include "maze/popup_result.h"
#include "maze/scene_stage.h"
#include "menus/install_menus.h"
#include "menus/scene_main.h"
#include "online/model/online_setting.h"
#include "menus/tower_shop.h"
#include "host/host_bridge.h"
#include "online/popup_shop.h"
#include "menus/popup_shop_tower.h"
#include "options.h"
#include "platform/game_screens.h"
#include "web_host.h"

namespace {

const char kResources[] = "/res";
const char kSaves[] = "/data";

struct Web_Game;

// Canvas events into the game, as the desktop window's are, and the first gesture that
// lets the page play sound.
class Web_Input : public engine::WindowInput {
 public:
  Web_Input(Web_Game& game, engine::Director& director, engine::ApplicationDelegate& app)
      : WindowInput(director, app), game_(game) {}
  void touchBegan(int id, engine::Vec2 p) override;
  void keyPressed(engine::KeyCode key) override;

 private:
  Web_Game& game_;
};

struct Web_Game {
  std::unique_ptr<engine::DesktopWindow> window;
  std::unique_ptr<engine::Director> director;
  AppDelegate app;
  std::unique_ptr<Web_Input> input;
  double lastMs = 0;
  bool soundStarted = false;
  bool soundSilent = false;  // the mixer found no audio device and runs silent
  bool towerShown = false;
  // The time frames take inside the game (events, update, drawing calls), for the page's figures.
  double frameMsSum = 0;
  long frameCount = 0;
  // The screen the last frame showed, and the frames and game seconds it has run since it came.
  std::string screen = "starting";
  long screenFrames = 0;
  double screenSeconds = 0;

  // Browsers let a page make sound only after a gesture: the mixer opens then, keeping the
  // volumes the game set on the silent stand-in before.
  void Start_Sound() {
    if (soundStarted) return;
    soundStarted = true;
    engine::Audio& old = director->getAudio();
    float effects = old.getEffectsVolume(), music = old.getBackgroundMusicVolume();
    auto mixer = engine::createMixerAudio(&director->getFileUtils());
    soundSilent = dynamic_cast<engine::RecordingAudio*>(mixer.get()) != nullptr;
    mixer->setEffectsVolume(effects);
    mixer->setBackgroundMusicVolume(music);
    director->setAudio(std::move(mixer));
    engine::log("===>> Page: sound starts with the first touch or key");
  }
};

void Web_Input::touchBegan(int id, engine::Vec2 p) {
  game_.Start_Sound();
  WindowInput::touchBegan(id, p);
}
void Web_Input::keyPressed(engine::KeyCode key) {
  game_.Start_Sound();
  WindowInput::keyPressed(key);
}

Web_Game* g_game = nullptr;

// What the page (and its test) may ask about the running game.
std::string Screen_Name() {
  if (!g_game) return "starting";
  if (G.Current_Stage_Scene) return G.Current_Stage_Scene->Get_Popup_Result()->Get_Visible() ? "result" : "stage";
  engine::Scene* scene = g_game->director->getRunningScene();
  if (!scene) return "starting";
  for (engine::Node* child : scene->getChildren()) {
    if (dynamic_cast<Scene_Main*>(child)) return "tower";
  }
  const engine::Node* first = scene->getChildren().empty() ? static_cast<engine::Node*>(scene) : scene->getChildren().front();
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*first).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : "other";
  std::free(name);
  return out;
}

// The CJK face of a language of the game (Text_Data.txt's numbers), which the page fetches
// when that language is chosen; null for the languages whose faces come with the page.
const char* Language_Face(int language) {
  switch (language) {
    case 0: return "NotoSansCJK-KR.otf";
    case 1: return "NotoSansCJK-JP.otf";
    case 11: return "NotoSansCJK-SC.otf";
    case 12: return "NotoSansCJK-TC.otf";
    default: return nullptr;
  }
}

EM_JS(void, Page_Fetch_Font, (const char* file), {
  if (Module.mazeFetchFont) Module.mazeFetchFont(UTF8ToString(file));
});

// The face of the language in play is fetched when the language is chosen. A text that finds
// no face for its characters asks only for that one: a Japanese text of Han characters alone
// reads as Chinese to the text service, which must not fetch a Chinese face for it.
void Fetch_Face_Of_Language_In_Play(bool changed_only) {
  static int last = -1;
  const int language = G.Option.Get_Language();
  if (changed_only && language == last) return;
  last = language;
  if (const char* face = Language_Face(language)) Page_Fetch_Font(face);
}

// The browser's wish for less motion (the page's prefers-reduced-motion media query), read as
// the game starts and followed when it changes; the player's own choice on the option screen wins.
EM_JS(int, Page_Prefers_Reduced_Motion, (), {
  if (typeof matchMedia !== 'function') return 0;
  var query = matchMedia('(prefers-reduced-motion: reduce)');
  var follow = function (event) {
    if (Module._maze_web_motion_wish) Module._maze_web_motion_wish(event.matches ? 1 : 0);
  };
  if (query.addEventListener) query.addEventListener('change', follow);
  return query.matches ? 1 : 0;
});

EM_JS(void, Page_First_Tower_Frame, (), {
  if (Module.mazeFirstTowerMs === undefined) Module.mazeFirstTowerMs = performance.now();
});

void Frame(void*) {
  Web_Game& game = *g_game;
  double now = emscripten_get_now();
  double dt = game.lastMs > 0 ? (now - game.lastMs) / 1000.0 : 1.0 / 60;
  game.lastMs = now;
  game.window->pumpEvents(*game.input);
  Fetch_Face_Of_Language_In_Play(true);
  // A tab in the background gets no frames; coming back must not throw timers far ahead.
  const double step = std::min(dt, 0.25);
  game.director->mainLoop(static_cast<float>(step), true);
  game.frameMsSum += emscripten_get_now() - now;
  game.frameCount++;
  std::string screen = Screen_Name();
  if (screen != game.screen) {
    game.screen = std::move(screen);
    game.screenFrames = 0;
    game.screenSeconds = 0;
  } else {
    game.screenFrames++;
    game.screenSeconds += step;
  }
  if (!game.towerShown && game.screen == "tower") {
    game.towerShown = true;
    Page_First_Tower_Frame();
  }
}

// Whether touches reach the running screen: no transition between screens, and the screen
// itself taking them (the tower and a stage switch theirs on once they are in place).
bool Input_Live() {
  engine::Director& director = *g_game->director;
  if (!director.getEventDispatcher().isEnabled()) return false;
  engine::Scene* scene = director.getRunningScene();
  if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return false;
  if (G.Current_Stage_Scene) return G.Current_Stage_Scene->Get_Run();
  for (engine::Node* child : scene->getChildren()) {
    if (auto* tower = dynamic_cast<Scene_Main*>(child)) return tower->Get_Run();
  }
  return true;
}

// The tower with no shop open: the back key has nothing to close there, and no quit
// question is asked in a browser.
bool Tower_Idle() {
  if (G.Current_Stage_Scene) return false;
  engine::Scene* scene = g_game->director->getRunningScene();
  if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return false;
  for (engine::Node* child : scene->getChildren()) {
    if (auto* tower = dynamic_cast<Scene_Main*>(child)) return !(tower->Get_Shop() && tower->Get_Shop()->Get_Visible());
  }
  return false;
}

// Whether a shop is open, on the tower or on a stage.
bool Shop_Open() {
  if (G.Current_Stage_Scene) return G.Current_Stage_Scene->Get_Popup_Shop()->Get_Visible();
  engine::Scene* scene = g_game->director->getRunningScene();
  if (!scene) return false;
  for (engine::Node* child : scene->getChildren()) {
    if (auto* tower = dynamic_cast<Scene_Main*>(child)) return tower->Get_Shop() && tower->Get_Shop()->Get_Visible();
  }
  return false;
}

// The game's state for the page as a JSON object (see maze_web_status).
std::string Status_Json() {
  std::string screen = g_game ? g_game->screen : "starting";
  std::string quoted;
  for (char c : screen) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  char buffer[768];
  if (!g_game || !g_game->director) {
    std::snprintf(buffer, sizeof buffer, "{\"screen\":\"%s\"}", quoted.c_str());
    return buffer;
  }
  const Web_Game& game = *g_game;
  std::string stage = "null";
  if (G.Current_Stage_Scene) {
    Stage& s = G.Current_Stage_Scene->Get_Stage();
    Maze_Character& c = s.Get_Character();
    char part[160];
    std::snprintf(part, sizeof part,
                  "{\"state\":%d,\"playing\":%s,\"characterState\":%d,\"waiting\":%s,\"cell\":%d,\"paused\":%s}",
                  s.Get_State(), s.Get_State() == STAGE_PLAY ? "true" : "false", c.Get_State(),
                  c.Get_State() == CHARACTER_WAIT ? "true" : "false", c.Get_Block_Index(),
                  G.Current_Stage_Scene->Get_Popup_Pause()->Get_Visible() ? "true" : "false");
    stage = part;
  }
  std::snprintf(buffer, sizeof buffer,
                "{\"screen\":\"%s\",\"frames\":%llu,\"screenFrames\":%ld,\"screenSeconds\":%.3f,\"input\":%s,"
                "\"animating\":%s,\"background\":%s,\"sound\":\"%s\",\"stage\":%s,\"jewels\":%d,"
                "\"shopOpen\":%s,\"purchasesOffered\":%s,\"design\":[%.1f,%.1f],\"reducedMotion\":%s}",
                quoted.c_str(), static_cast<unsigned long long>(game.director->getTotalFrames()), game.screenFrames,
                game.screenSeconds, Input_Live() ? "true" : "false", game.director->isAnimating() ? "true" : "false",
                game.input && game.input->inBackground() ? "true" : "false",
                !game.soundStarted ? "off" : game.soundSilent ? "silent" : "on", stage.c_str(), G.Info.Get_Jewel(),
                Shop_Open() ? "true" : "false", Host_Offers(Host_Service::Purchases) ? "true" : "false",
                G.Screen_Width, G.Screen_Height, G.Option.Get_Reduced_Motion() ? "true" : "false");
  return buffer;
}

// A hidden tab gets no animation frames, so the game is told at once, from the browser's event,
// not at the next frame (which would come only when the tab is shown again).
EM_BOOL On_Visibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (!g_game || !g_game->input) return EM_FALSE;
  if (event->hidden) g_game->input->enteredBackground();
  else g_game->input->enteredForeground();
  return EM_FALSE;
}

// The canvas's size on the page, in CSS pixels.
void Canvas_Size(int& w, int& h) {
  double cw = 0, ch = 0;
  emscripten_get_element_css_size("#canvas", &cw, &ch);
  w = std::max(1, static_cast<int>(cw));
  h = std::max(1, static_cast<int>(ch));
}

}  // namespace

extern "C" {

// The running screen: "starting", "tower", "stage", "result", or the first layer's class.
EMSCRIPTEN_KEEPALIVE const char* maze_web_screen() {
  static std::string last;
  last = Screen_Name();
  return last.c_str();
}

// What a page's script (and the browser test) waits on, as a JSON object: the screen, the
// frames drawn, the frames and game seconds the screen has run, whether touches reach it, the
// animation (off in a hidden tab), the sound ("off" before the first touch, "on", or "silent"
// without an audio device), on a stage the controller's and the character's states, the
// jewels, whether a shop is open and the host sells anything, the design area's size, and
// whether reduced motion is in force.
EMSCRIPTEN_KEEPALIVE const char* maze_web_status() {
  static std::string last;
  last = Status_Json();
  return last.c_str();
}

// The browser's back gesture or button, as the device's back key: pressed and released.
// Answers whether the game had a use for it (on the tower with nothing open it has none,
// and the page lets the browser go back).
EMSCRIPTEN_KEEPALIVE int maze_web_back() {
  if (!g_game || !g_game->director) return 0;
  const bool used = !Tower_Idle();
  auto& events = g_game->director->getEventDispatcher();
  events.keyPressed(engine::KeyCode::BACK);
  events.keyReleased(engine::KeyCode::BACK);
  return used ? 1 : 0;
}

// The browser's wish for less motion changed (see Page_Prefers_Reduced_Motion).
EMSCRIPTEN_KEEPALIVE void maze_web_motion_wish(int reduced) { G.Option.Set_Device_Reduced_Motion(reduced != 0); }

// Text n of the table in the game's language, for what the page draws itself.
EMSCRIPTEN_KEEPALIVE const char* maze_web_text(int n) { return G.Text.Get_Text(n); }

EMSCRIPTEN_KEEPALIVE double maze_web_frames() {
  return g_game ? static_cast<double>(g_game->director->getTotalFrames()) : 0;
}

// Whether the game runs its animation (it stops while the tab is hidden).
EMSCRIPTEN_KEEPALIVE int maze_web_animating() { return g_game && g_game->director->isAnimating() ? 1 : 0; }

// The mean time a frame took inside the game since the last call, in milliseconds.
EMSCRIPTEN_KEEPALIVE double maze_web_frame_ms() {
  if (!g_game || g_game->frameCount == 0) return 0;
  double mean = g_game->frameMsSum / static_cast<double>(g_game->frameCount);
  g_game->frameMsSum = 0;
  g_game->frameCount = 0;
  return mean;
}

}  // extern "C"

int main(int argc, char** argv) {
  Desktop_Options options;
  std::string error;
  if (!Parse_Options(argc, argv, options, error)) {
    engine::log("===>> Page: %s; starting without the page's flags", error.c_str());
    options = Desktop_Options();
  }
  // Without --lang the desktop parser reads $LANG, which in a page is emscripten's own
  // default: the browser's language counts instead.
  bool languageGiven = false;
  for (int i = 1; i < argc; ++i) languageGiven = languageGiven || std::string(argv[i]) == "--lang";
  if (!languageGiven) options.language = Browser_Language();

  g_game = new Web_Game();  // lives as long as the page
  Web_Game& game = *g_game;
  engine::WindowOptions wo;
  wo.title = "Maze Tower";
  Canvas_Size(wo.width, wo.height);
  game.window = engine::DesktopWindow::open(wo);
  if (!game.window) {
    engine::log("===>> Page: cannot draw on the canvas (no WebGL?)");
    return 1;
  }
  engine::DirectorServices services;
  engine::installWebServices(services);
  engine::setBundledFontFetcher([](const std::string& file) {
    const char* face = Language_Face(G.Option.Get_Language());
    if (face && file == face) Page_Fetch_Font(face);
  });
  services.renderer = game.window->shareRenderer();
  game.director = std::make_unique<engine::Director>(std::move(services));
  engine::Director& director = *game.director;
  director.setFrameSize(game.window->pixelSize().width, game.window->pixelSize().height);

  auto& files = director.getFileUtils();
  files.setResourceRoot(kResources);
  files.setWritablePath(kSaves);
  Install_Web_Host({kSaves, options.language, options.offline});
  Set_Online_Server(options.serverUrl);
  Install_Game_Screens();
  if (options.daily) {
    Civil_Date date;
    Parse_Date(options.dailyDate, date);
    Open_Daily_At_Start(date);
  } else if (std::string fault; !options.stageCode.empty()) {
    Open_Stage_Code_At_Start(options.stageCode, std::string(kSaves) + "/Code", false, fault);
  } else if (options.stage > 0) {
    Open_Stage_At_Start(options.stage);
  }
  engine::log("===>> Resources %s, saves in %s, language %s", kResources, kSaves, G.Language_My);

  G.Option.Set_Device_Reduced_Motion(Page_Prefers_Reduced_Motion() != 0);
  director.setApplicationDelegate(&game.app);
  game.input = std::make_unique<Web_Input>(game, director, game.app);
  // Takes the place of SDL's own handler, which would only queue an event for the next frame.
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, On_Visibility);
  game.app.applicationDidFinishLaunching();
  // One frame per animation frame of the browser, which also stops them in a hidden tab.
  emscripten_set_main_loop_arg(Frame, nullptr, 0, false);
  return 0;
}
