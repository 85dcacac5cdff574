// The cloud snapshot across the bridge: the packet's bytes out, received bytes in.
#include <vector>

#include "app/globals.h"
#include "engine/log.h"
#include "host/frame_thread.h"
#include "host/host_bridge.h"
#include "host/host_callbacks.h"
#include "progress/cloud_bridge.h"
#include "progress/pn_packet.h"

void Google_Cloud_Save(PN_Packet& packet) {
  Get_Host().cloudsave(packet.GetPacketBuffer(), static_cast<size_t>(packet.GetPacketSize()));
}

void GoogleCloudLoad(const uint8_t* bytes, size_t size) {
  // The bytes are copied so that the work on the frame thread does not depend on how long the
  // caller keeps its buffer. A null pointer counts as an empty snapshot, whatever `size` says.
  std::vector<uint8_t> received(bytes, bytes + (bytes ? size : 0));
  engine::log("===>> GoogleCloudLoad : %zu bytes", received.size());
  Run_On_Frame_Thread([received] { Cloud_Load_Delivered(received.data(), static_cast<int>(received.size())); });
}

// `value` is only logged; the save is requested whatever it holds.
void GoogleCloudSaveCall(int value) {
  engine::log("===>> GoogleCloudSaveCall : %d", value);
  Run_On_Frame_Thread([] { G.Info.Save_Cloud(); });
}
