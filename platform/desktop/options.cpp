/*
 * Turns the command line into a Desktop_Options, or into one error message for the first thing
 * wrong with it. Parse_Options goes through the arguments once, handing sizes, counts, dates and
 * times to small parsers that report failure by returning false. Combinations of flags are judged
 * after that pass, so the order in which they were typed does not matter. The language is settled
 * last, from the environment if no flag gave it. When parsing fails the options may be partly
 * filled and should not be used.
 */
#include "options.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "progress/civil_date.h"

namespace {

// Takes "540x960" as 540 and 960, with 64 to 16384 allowed for both sides. The outputs are written
// only on success, so a bad size leaves the earlier values in place.
bool Parse_Size(const std::string& text, int& w, int& h) {
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  char* end = nullptr;
  long a = std::strtol(text.c_str(), &end, 10);
  // The first number must stop exactly at the x, so "540 x960" fails. With no digits before the x,
  // strtol gives 0 and the lower limit rejects it.
  if (end != text.c_str() + x) return false;
  long b = std::strtol(text.c_str() + x + 1, &end, 10);
  if (*end != 0 || a < 64 || b < 64 || a > 16384 || b > 16384) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

bool Parse_Count(const std::string& text, long& out) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // Empty text needs its own test: strtol returns 0 for it with the end at the terminator, which
  // looks like a valid zero. Zero itself passes, so a caller that needs at least 1 must check
  // that.
  if (text.empty() || *end != 0 || v < 0) return false;
  out = v;
  return true;
}

}  // namespace

// One string literal, so the caller has nothing to free. It is kept by hand: a flag added to
// Parse_Options needs its line here too.
const char* Usage_Text() {
  return "Usage: maze [FLAGS]\n"
         "  --help                 show this text\n"
         "  --version              print the program's name and version\n"
         "  --size WxH             window size in pixels (default: 9:16 fitting the display)\n"
         "  --fullscreen           start full screen (F11 toggles)\n"
         "  --data-dir DIR         where saves go (default: $XDG_DATA_HOME/maze-tower)\n"
         "  --resources DIR        the game's resources (default: beside the program)\n"
         "  --lang CODE            device language, e.g. ko, ja, fr, zh-rCN (default: from $LANG)\n"
         "  --log FILE             also write the log to FILE\n"
         "  --offline              act as a device with no network\n"
         "  --server URL           configuration server base address\n"
         "  --purchases-fail       sandbox purchases fail\n"
         "  --clock TIME           headless: start the simulated clock at a local time such as\n"
         "                         2026-06-01T09:00:00 (default: now)\n"
         "  --stage N              open stage N after the start-up, saving no progress (with --editor: in the editor)\n"
         "  --editor               open the stage editor after the start-up\n"
         "  --daily [YYYY-MM-DD]   open the daily maze of that date (default today) after the start-up\n"
         "  --stage-code CODE      play the stage a share code holds (with --editor: open it in the editor)\n"
         "  --stage-dir DIR        read stage files from DIR before the game's own (the editor's saves:\n"
         "                         DATA-DIR/Maze)\n"
         "  --autoplay RANGE       headless: play stages (37, 1-400, 1-5,9) to their escape and report\n"
         "  --report FILE          the autoplay's report\n"
         "  --golden FILE          the autoplay fails a stage whose clock, stars or swipes differ from FILE's\n"
         "  --monkey N             headless: N random touches, drags, back keys and waits across the\n"
         "                         screens, checking the records after each; relaunches after the exit\n"
         "  --seed S               the monkey's random seed (default 1)\n"
         "  --headless             no window: offscreen drawing, simulated clock\n"
         "  --frames N             stop after N frames\n"
         "  --screenshot FILE      save the last frame as PNG\n"
         "  --script FILE          run a script (wait, tap, drag, key back, shot, quit)\n";
}

// Reduces a locale name to the language code the game uses. "fr_FR.UTF-8" gives "fr", as the
// region matters only for Chinese, and reading stops at the dot. "zh_TW.UTF-8" gives "zh-rTW".
std::string Language_From_Locale(const std::string& locale) {
  std::string lang, region;
  size_t i = 0;
  // The casts to unsigned char matter: the character functions are undefined for negative values,
  // which bytes above 127 can be where char is signed.
  while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
  // Browsers write the script between language and region: "zh-Hant-HK".
  std::string script;
  // Parts are stored in capitals, which is why the comparisons below use "HANT" and "TW". A
  // four-letter part counts as a script only before any region; the first other part becomes the
  // region and later ones are dropped.
  while (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
    ++i;
    std::string part;
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
      part += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    if (part.size() == 4 && script.empty() && region.empty()) script = part;
    else if (region.empty()) region = part;
  }
  // An empty locale and the "C" and "POSIX" locales name no language and fall back to English;
  // "C.UTF-8" arrives here as "c".
  if (lang.empty() || lang == "c" || lang == "posix") return "en";
  // A script outweighs the region: "zh-Hans-HK" gives "zh-rCN", though Hong Kong without a script
  // gives "zh-rTW" below.
  if (lang == "zh" && script == "HANT") return "zh-rTW";
  if (lang == "zh" && script == "HANS") return "zh-rCN";
  if (lang == "zh") return region == "TW" || region == "HK" || region == "MO" ? "zh-rTW" : "zh-rCN";
  // The platform reports Indonesian by its old code.
  if (lang == "id") return "in";
  return lang;
}

// Reads the text as local time and gives seconds since the epoch; seconds is left alone on
// failure.
bool Parse_Clock(const std::string& text, long long& seconds) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char end = 0;
  // The final %c catches anything after the seconds: "2026-06-01T09:00:00Z" fills seven fields
  // instead of six and is refused.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &end) != 6)
    return false;
  // The tests below zero are needed because %2d also accepts a sign, as in "-5". A day of 31
  // passes here for every month and is compared with the calendar after mktime.
  if (year < 1970 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
      second > 59 || hour < 0 || minute < 0 || second < 0)
    return false;
  std::tm t{};
  // tm counts years from 1900 and months from 0, so June 2026 is stored as 126 and 5.
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applies on that date.
  t.tm_isdst = -1;
  const std::time_t at = std::mktime(&t);
  // mktime moves a 31 June to 1 July: such a day does not exist.
  if (at == static_cast<std::time_t>(-1) || t.tm_mday != day || t.tm_mon != month - 1) return false;
  seconds = static_cast<long long>(at);
  return true;
}

// Returns false at the first problem, with its text in error. A flag given twice keeps the later
// value.
bool Parse_Options(int argc, char** argv, Desktop_Options& out, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // Moves i on to the value, so the loop does not read it again as a flag. The next argument is
    // taken as it stands, even if it begins with a dash.
    auto value = [&](std::string& dest) {
      if (i + 1 >= argc) {
        error = flag + " needs a value";
        return false;
      }
      dest = argv[++i];
      return true;
    };
    std::string v;
    if (flag == "--help" || flag == "-h") out.help = true;
    else if (flag == "--version") out.version = true;
    else if (flag == "--fullscreen") out.fullscreen = true;
    else if (flag == "--headless") out.headless = true;
    else if (flag == "--offline") out.offline = true;
    else if (flag == "--purchases-fail") out.purchasesFail = true;
    else if (flag == "--editor") out.editor = true;
    else if (flag == "--daily") {
      out.daily = true;
      // The date is optional: the next argument is taken only when it is one.
      Civil_Date date;
      // An argument without a leading dash must be a date, so "--daily 5" is an error, while
      // "--daily --headless" leaves dailyDate empty and goes on to the next flag.
      if (i + 1 < argc && argv[i + 1][0] != '-') {
        if (!Parse_Date(argv[i + 1], date)) {
          error = std::string("--daily wants a date like 2027-01-04, not \"") + argv[i + 1] + "\"";
          return false;
        }
        // The text is stored, not the parsed date, which served only as a check.
        out.dailyDate = argv[++i];
      }
    }
    else if (flag == "--size") {
      if (!value(v)) return false;
      if (!Parse_Size(v, out.width, out.height)) {
        error = "--size wants WxH in pixels, for instance 540x960";
        return false;
      }
    } else if (flag == "--frames") {
      if (!value(v)) return false;
      if (!Parse_Count(v, out.frames)) {
        error = "--frames wants a whole number";
        return false;
      }
    } else if (flag == "--stage") {
      // Parsed as a long and narrowed after the range check, so the cast cannot lose anything.
      long n = 0;
      if (!value(v)) return false;
      if (!Parse_Count(v, n) || n < 1 || n > 400) {
        error = "--stage wants a stage number from 1 to 400";
        return false;
      }
      out.stage = static_cast<int>(n);
    } else if (flag == "--monkey") {
      if (!value(v)) return false;
      // Zero is refused because a count above zero is what main and the checks below take as the
      // request for a monkey run.
      if (!Parse_Count(v, out.monkeyEvents) || out.monkeyEvents < 1) {
        error = "--monkey wants a number of events";
        return false;
      }
    } else if (flag == "--seed") {
      long n = 0;
      if (!value(v)) return false;
      if (!Parse_Count(v, n) || n < 0) {
        error = "--seed wants a whole number";
        return false;
      }
      out.monkeySeed = static_cast<unsigned long long>(n);
    } else if (flag == "--autoplay") { if (!value(out.autoplay)) return false; }
    else if (flag == "--report") { if (!value(out.report)) return false; }
    else if (flag == "--golden") { if (!value(out.golden)) return false; }
    else if (flag == "--data-dir") { if (!value(out.dataDir)) return false; }
    else if (flag == "--resources") { if (!value(out.resourcesDir)) return false; }
    else if (flag == "--lang") { if (!value(out.language)) return false; }
    else if (flag == "--log") { if (!value(out.logFile)) return false; }
    else if (flag == "--screenshot") { if (!value(out.screenshot)) return false; }
    else if (flag == "--script") { if (!value(out.script)) return false; }
    else if (flag == "--server") { if (!value(out.serverUrl)) return false; }
    else if (flag == "--stage-dir") { if (!value(out.stageDir)) return false; }
    else if (flag == "--stage-code") { if (!value(out.stageCode)) return false; }
    else if (flag == "--clock") {
      if (!value(v)) return false;
      if (!Parse_Clock(v, out.clockSeconds)) {
        error = "--clock wants a local time YYYY-MM-DDTHH:MM:SS, for instance 2026-06-01T09:00:00";
        return false;
      }
    }
    else {
      error = "unknown flag " + flag;
      return false;
    }
  }
  // A stage above 0 means that --stage was given, since the flag accepts nothing lower.
  if (out.daily && (out.editor || out.stage > 0)) {
    error = "--daily opens a screen of its own; leave out --editor and --stage";
    return false;
  }
  if (out.editor && !out.autoplay.empty()) {
    error = "--editor and --autoplay do not go together";
    return false;
  }
  // The monkey supplies its own input, so whatever else would drive or replace the game is
  // refused, and so is a run without --headless.
  if (out.monkeyEvents > 0 && (!out.headless || !out.autoplay.empty() || out.editor || !out.script.empty())) {
    error = "--monkey runs headless on its own; add --headless, without --autoplay, --editor or --script";
    return false;
  }
  // Both files concern the autoplay's results, so without a range to play they are refused rather
  // than ignored.
  if (out.autoplay.empty() && (!out.report.empty() || !out.golden.empty())) {
    error = "--report and --golden go with --autoplay";
    return false;
  }
  if (!out.autoplay.empty() && !out.headless) {
    error = "--autoplay runs headless; add --headless";
    return false;
  }
  if (out.language.empty()) {
    // LC_ALL comes before LANG, and a variable that is set but empty counts as unset. With
    // neither, the empty locale becomes "en".
    const char* lang = std::getenv("LC_ALL");
    if (!lang || !*lang) lang = std::getenv("LANG");
    out.language = Language_From_Locale(lang ? lang : "");
  }
  return true;
}

// Gives the part after the last slash: "build/maze" becomes "maze". A null or empty argument, or a
// path ending in a slash, leaves nothing and falls back to "maze-tower".
std::string Program_Name(const char* argv0) {
  std::string path = argv0 ? argv0 : "";
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() ? "maze-tower" : name;
}
