// The text table from a hostile "Text_Data.txt": the first byte picks the
// language (also numbers outside 0-13), the rest is the file. Every text must
// come out terminated and inside its slot.
#include <cstdio>
#include <cstring>
#include <string>

#include "progress/zk_text.h"
#include "engine/director.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Headless_Engine& engine = Fuzz_Engine();
  static Temp_Dir resources;
  engine.director().getFileUtils().setResourceRoot(resources.path());
  std::string path = resources.file("Text_Data.txt");
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fuzz_Fail("cannot write " + path);
  std::fwrite(data + 1, 1, size - 1, f);
  std::fclose(f);

  ZK_TEXT text;
  text.Set_Country(data[0] % 16);
  for (int n = -1; n <= kTextCount; ++n) {
    const char* t = text.Get_Text(n);
    if (!t) Fuzz_Fail("a null text");
    if (std::strlen(t) >= static_cast<size_t>(kTextSize)) Fuzz_Fail("a text longer than its slot");
  }
  return 0;
}
