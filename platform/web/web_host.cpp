/*
 * Answers the browser host's requests by calling JavaScript in the page. Web_Page passes each
 * request on, and Install_Web_Host hands a new one to the host. A share is answered later: its
 * callback waits in a map under a number, which the page gives back to maze_web_share_done.
 */
#include "web_host.h"

#include <emscripten.h>

#include <map>
#include <memory>
#include <utility>

#include "engine/log.h"
#include "options.h"

namespace {

// The browser's flag tells of a network connection, not whether a server can be reached.
EM_JS(int, Page_Is_Online, (), { return navigator.onLine ? 1 : 0; });

// Opens only web addresses, in a new tab without a handle back to this page.
EM_JS(int, Page_Open_Tab, (const char* address), {
  var url;
  try {
    // With no base address given, a relative or malformed one throws and ends as 0.
    url = new URL(UTF8ToString(address));
  } catch (e) {
    return 0;
  }
  if (url.protocol !== "http:" && url.protocol !== "https:") return 0;
  window.open(url.href, "_blank", "noopener,noreferrer");
  return 1;
});

// The share sheet where the browser has one, else the page's address (without its query) on
// the clipboard; the answer comes back through maze_web_share_done: 0 shared, 1 copied,
// 2 cancelled, 3 failed.
EM_JS(void, Page_Share, (const char* title, const char* text, int id), {
  var address = location.origin + location.pathname;
  var done = function(result) { Module._maze_web_share_done(id, result); };
  var copy = function() {
    // Used when the clipboard interface is absent or refuses: the address is selected in an
    // invisible text area and copied from there.
    var fallback = function() {
      try {
        var area = document.createElement("textarea");
        area.value = address;
        area.setAttribute("readonly", "");
        area.style.position = "fixed";
        area.style.opacity = "0";
        document.body.appendChild(area);
        area.select();
        var ok = document.execCommand("copy");
        document.body.removeChild(area);
        done(ok ? 1 : 3);
      } catch (e) {
        done(3);
      }
    };
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(address).then(function() { done(1); }, fallback);
    else
      fallback();
  };
  var data = { title: UTF8ToString(title), text: UTF8ToString(text), url: address };
  Module.mazeLastShare = data;
  if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
    // Closing the share sheet rejects with AbortError and counts as cancelled; any other failure
    // goes on to copying the address.
    navigator.share(data).then(function() { done(0); }, function(e) {
      if (e && e.name === "AbortError") done(2);
      else copy();
    });
  } else {
    copy();
  }
});

// The text is allocated here and the caller must free it. The extra byte holds the closing zero,
// so "ko" takes 3.
EM_JS(char*, Page_Language, (), {
  var lang = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  var size = lengthBytesUTF8(lang) + 1;
  var out = _malloc(size);
  stringToUTF8(lang, out, size);
  return out;
});

std::map<int, std::function<void(Share_Result)>>& Pending_Shares() {
  static std::map<int, std::function<void(Share_Result)>> pending;
  return pending;
}

class Web_Page : public Browser_Page {
 public:
  bool Online() override { return Page_Is_Online() != 0; }
  bool Open_Tab(const std::string& address) override { return Page_Open_Tab(address.c_str()) != 0; }
  void Share(const std::string& title, const std::string& text, std::function<void(Share_Result)> done) override {
    static int next_id = 0;
    const int id = ++next_id;
    // Stored before the page is called, because the text area copy can answer before Page_Share
    // returns.
    Pending_Shares()[id] = std::move(done);
    Page_Share(title.c_str(), text.c_str(), id);
  }
};

}  // namespace

extern "C" {
// The page's answer to a share (see Page_Share); an unknown id or result is dropped.
EMSCRIPTEN_KEEPALIVE void maze_web_share_done(int id, int result) {
  auto& pending = Pending_Shares();
  auto it = pending.find(id);
  // The range check comes before the cast to Share_Result; a result outside 0 to 3 leaves the
  // callback waiting.
  if (it == pending.end() || result < 0 || result > 3) return;
  auto done = std::move(it->second);
  // Removed before it runs, so a second answer with the same number finds nothing and the callback
  // may start another share.
  pending.erase(it);
  if (done) done(static_cast<Share_Result>(result));
}
}  // extern "C"

Browser_Host* Install_Web_Host(const Browser_Host_Setting& setting) {
  return Install_Browser_Host(setting, std::make_unique<Web_Page>());
}

std::string Browser_Language() {
  char* raw = Page_Language();
  std::string locale = raw ? raw : "";
  free(raw);
  return Language_From_Locale(locale);
}
