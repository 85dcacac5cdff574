// Where the cloud snapshot meets the host. The host bridge installs the sender
// that hands a snapshot to the host's cloud save, and calls
// Cloud_Load_Delivered with the bytes the host's cloud load delivers.
#pragma once

#include <cstdint>
#include <functional>

class PN_Packet;

// Installs the host's cloud save; an empty function removes it.
void Set_Cloud_Save_Sender(std::function<void(PN_Packet&)> sender);
// Passes a snapshot to the installed sender; logs and drops it when none is.
void Send_Cloud_Save(PN_Packet& packet);

// The bytes of a cloud load, as the host delivered them: they become a packet
// (at most 512 bytes kept), a size that disagrees with the delivery is logged,
// and the snapshot is loaded into the progress record and saved. A delivery
// shorter than its packet claims is refused and the record kept.
void Cloud_Load_Delivered(const uint8_t* bytes, int count);
// The load's answer as the screens see it: a failure when the delivery before
// it was refused, else the host's own answer.
int Cloud_Load_Answer(int host_result);
