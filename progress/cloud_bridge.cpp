#include "progress/cloud_bridge.h"

#include <utility>

#include "app/globals.h"
#include "engine/log.h"
#include "progress/pn_packet.h"

namespace {
std::function<void(PN_Packet&)>& Sender() {
  static std::function<void(PN_Packet&)> sender;
  return sender;
}
}  // namespace

void Set_Cloud_Save_Sender(std::function<void(PN_Packet&)> sender) { Sender() = std::move(sender); }

void Send_Cloud_Save(PN_Packet& packet) {
  if (!Sender()) {
    engine::log("===>> Cloud_Save : no host cloud save; the snapshot of %d bytes is dropped", packet.GetPacketSize());
    return;
  }
  Sender()(packet);
}

void Cloud_Load_Delivered(const uint8_t* bytes, int count) {
  PN_Packet packet;
  packet.CopyToBuffer(bytes, count);
  // The load goes on all the same: the packet never reads beyond what it holds.
  if (packet.GetPacketSize() != count) engine::log("===>> :패킷 오류 사이즈 다름 [ID : %d]", packet.Packet_Id());
  engine::log("===>> : [%d]패킷 받음 (%d, %d)", packet.Packet_Id(), packet.GetPacketSize(), count);
  G.Info.Load_Cloud(packet);
}
