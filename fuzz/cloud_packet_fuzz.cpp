// The cloud snapshot as the host delivers it, and the packet's own readers on
// the same bytes: nothing is read beyond the packet, and the record loaded from
// the snapshot stays inside its invariants.
#include <cstring>

#include "app/globals.h"
#include "fuzz/fuzz_support.h"
#include "progress/cloud_bridge.h"
#include "progress/pn_packet.h"
#include "progress/record_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Fuzz_Engine();
  G.Reset();
  const int count = static_cast<int>(size > 4096 ? 4096 : size);
  Cloud_Load_Delivered(data, count);
  std::string fault = Record_Invariant_Fault(G.Info);
  if (!fault.empty()) Fuzz_Fail("after a cloud load: " + fault);

  PN_Packet packet;
  packet.CopyToBuffer(data, count);
  uint8_t sink[kPacketCapacity];
  // Reads of every size the data's own bytes ask for, until one is refused.
  for (int k = 0; k < count; ++k) {
    int n = data[k] % 64;
    std::memset(sink, 0xAB, sizeof sink);
    if (!packet.ReadData(sink, n)) {
      for (int i = 0; i < n; ++i)
        if (sink[i] != 0xAB) Fuzz_Fail("a refused read wrote its destination");
      break;
    }
  }
  return 0;
}
