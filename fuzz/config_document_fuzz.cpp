// The configuration answer as the client receives it: an odd first byte hands
// the rest over as the HTTP body (base64, as the server sends it), an even one
// as the decoded document. Bodies may be as large as the HTTP client accepts
// (see config_document.options). The banner list stays within its cap.
#include <string>

#include "app/globals.h"
#include "engine/http.h"
#include "fuzz/fuzz_support.h"
#include "app/zk_banner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Fuzz_Engine();
  G.RB.Init_ZK_Banner();  // offline: clears the client
  if (data[0] & 1) {
    engine::HttpResponse response;
    response.statusCode = 200;
    response.body.assign(data + 1, data + size);
    G.RB.onHttpReqCompleted(nullptr, &response);
  } else {
    G.RB.readJSON(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  }
  if (G.RB.Get_DownLoad() != 0) Fuzz_Fail("the download did not settle");
  if (G.RB.Get_Banner_Count() < 0 || G.RB.Get_Banner_Count() > ZK_Banner::kMaxBanners ||
      G.RB.Get_Banner_List_Size() > ZK_Banner::kMaxBanners)
    Fuzz_Fail("banner list beyond its cap");
  return 0;
}
