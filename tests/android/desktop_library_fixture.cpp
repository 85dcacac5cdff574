// A library the phone check must refuse: it needs libcurl, which no phone has,
// and exports a symbol beside the two entries.
#include <curl/curl.h>

extern "C" int JNI_OnLoad(void*, void*) { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? 0x10006 : -1; }
extern "C" int SDL_main(int, char**) { return 0; }
extern "C" int Desktop_Only() { return 1; }
