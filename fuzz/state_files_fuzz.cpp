// "Game.txt" and the small state files: the first byte picks the file, the
// rest is its content. Every loader runs; the record must come out inside its
// invariants and every file the loaders rewrite must be whole.
#include <iterator>
#include <string>

#include "app/globals.h"
#include "fuzz/fuzz_support.h"
#include "progress/game_info.h"
#include "progress/record_check.h"

namespace {
const char* const kFiles[] = {"Game.txt", "Bonus.txt", "Option.txt", "LogIn.txt",
                              "root_S.txt", "Cloud.txt", "id.txt", "Terms.txt"};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  Fuzz_Engine();
  for (const char* name : kFiles) Fuzz_Remove_Data_File(name);
  const char* input = kFiles[data[0] % std::size(kFiles)];
  Fuzz_Write_Data_File(input, data + 1, size - 1);

  G.Reset();
  G.Init_Define();
  G.Info.Load();
  G.Load_AD();
  G.Get_UUID();
  G.Info.Get_Daily_Jewel();
  std::string fault = Record_Invariant_Fault(G.Info);
  if (!fault.empty()) Fuzz_Fail("after loading: " + fault);
  G.Info.Save();
  // Only the files the game wrote must be whole; the input stays as it came
  // unless a loader rewrote it.
  if (std::string(input) != "Game.txt" && std::string(input) != "Bonus.txt") Fuzz_Remove_Data_File(input);
  fault = Record_File_Fault(Fuzz_Data_Dir());
  if (!fault.empty()) Fuzz_Fail(fault);
  return 0;
}
