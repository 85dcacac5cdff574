#include "progress/cloud_bridge.h"

#include <utility>

#include "engine/log.h"
#include "progress/pn_packet.h"

namespace {
std::function<void(PN_Packet&)>& Sender() {
  static std::function<void(PN_Packet&)> sender;
  return sender;
}

std::function<void(PN_Packet&)>& Receiver() {
  static std::function<void(PN_Packet&)> receiver;
  return receiver;
}

// Set when a delivery was refused, until the host's answer to that load is read.
bool& Delivery_Refused() {
  static bool refused = false;
  return refused;
}

constexpr int kCloudLoadFailed = 1;
}  // namespace

void Set_Cloud_Save_Sender(std::function<void(PN_Packet&)> sender) { Sender() = std::move(sender); }

void Set_Cloud_Load_Receiver(std::function<void(PN_Packet&)> receiver) { Receiver() = std::move(receiver); }

void Send_Cloud_Save(PN_Packet& packet) {
  if (!Sender()) {
    engine::log("===>> Cloud_Save : no host cloud save; the snapshot of %d bytes is dropped", packet.GetPacketSize());
    return;
  }
  Sender()(packet);
}

void Cloud_Load_Delivered(const uint8_t* bytes, int count) {
  if (!bytes) count = 0;
  PN_Packet packet;
  packet.CopyToBuffer(bytes, count);
  if (packet.GetPacketSize() != count) engine::log("===>> :패킷 오류 사이즈 다름 [ID : %d]", packet.Packet_Id());
  // Anything but a whole snapshot would overwrite some fields and keep others
  // (or read a cut part as zeros): the record stays as it is and the load is
  // answered as failed.
  if (!Cloud_Snapshot_Is_Whole(bytes, count)) {
    engine::log("===>> Cloud_Load : %d bytes delivered, the packet claims %d, a snapshot is %d; the snapshot is "
                "refused, the record kept",
                count, count < 4 ? 4 : packet.GetPacketSize(), kCloudSnapshotSize);
    Delivery_Refused() = true;
    return;
  }
  engine::log("===>> : [%d]패킷 받음 (%d, %d)", packet.Packet_Id(), packet.GetPacketSize(), count);
  if (!Receiver()) {
    engine::log("===>> Cloud_Load : no record to load the snapshot into; it is dropped");
    return;
  }
  Receiver()(packet);
}

int Cloud_Load_Answer(int host_result) {
  if (!Delivery_Refused()) return host_result;
  Delivery_Refused() = false;
  return kCloudLoadFailed;
}

bool Cloud_Load_Refused() { return Delivery_Refused(); }

void Cloud_Load_Asked() {
  if (Delivery_Refused()) engine::log("===>> Cloud_Load : an earlier refused load was never answered; it is forgotten");
  Delivery_Refused() = false;
}
