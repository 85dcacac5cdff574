// The page's side of the browser host (host/browser_host.h): the browser's network state, new
// tabs, and the share sheet or the clipboard, reached from the game through small JavaScript
// calls.
#pragma once

#include <string>

#include "host/browser_host.h"

// Installs the browser host for the frame loop and reports the start-up answers.
Browser_Host* Install_Web_Host(const Browser_Host_Setting& setting);
// The browser's preferred language as the game's code ("ko", "zh-rTW", "in", ...).
std::string Browser_Language();
