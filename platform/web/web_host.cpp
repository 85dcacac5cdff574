/*
 * Answers host calls from the browser through small JavaScript functions built in with EM_JS, and
 * falls back on the desktop host when an address cannot be opened in a tab. The installer sets the
 * host up and then starts it; the language helper needs no host.
 */
#include "web_host.h"

#include <emscripten.h>

#include <memory>

#include "engine/log.h"
#include "host/frame_thread.h"
#include "host/host_bridge.h"
#include "options.h"

namespace {

EM_JS(int, Page_Is_Online, (), { return navigator.onLine ? 1 : 0; });

// Opens only web addresses, in a new tab without a handle back to this page.
EM_JS(int, Page_Open_Tab, (const char* address), {
  var url;
  try {
    // Without a base address, URL throws on a relative one such as "page.html"; the 0 then sends
    // the caller to the desktop host's method.
    url = new URL(UTF8ToString(address));
  } catch (e) {
    return 0;
  }
  if (url.protocol !== "http:" && url.protocol !== "https:") return 0;
  window.open(url.href, "_blank", "noopener,noreferrer");
  return 1;
});

// The text is copied to the heap with room for the closing zero, and the caller must free it.
EM_JS(char*, Page_Language, (), {
  var lang = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  var size = lengthBytesUTF8(lang) + 1;
  var out = _malloc(size);
  stringToUTF8(lang, out, size);
  return out;
});

}  // namespace

bool Web_Host::IsOnline() { return !offline_ && Page_Is_Online() != 0; }

void Web_Host::Open_Page(const std::string& address) {
  if (!Page_Open_Tab(address.c_str())) Desktop_Host::Open_Page(address);
}

void Web_Host::ZK_AD_ad(const std::string& link) {
  if (!Page_Open_Tab(link.c_str())) Desktop_Host::ZK_AD_ad(link);
}

Web_Host* Install_Web_Host(const Desktop_Host_Setting& setting) {
  Host_Bind_Frame_Thread();
  auto host = std::make_unique<Web_Host>(setting);
  // Taken before the move, which leaves `host` empty; the returned pointer does not own the host.
  Web_Host* raw = host.get();
  Host_Install(std::move(host));
  raw->Start();
  return raw;
}

std::string Browser_Language() {
  char* raw = Page_Language();
  std::string locale = raw ? raw : "";
  free(raw);
  return Language_From_Locale(locale);
}
