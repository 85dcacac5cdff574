// Where the cloud snapshot meets the host. The host bridge installs the sender
// that hands a snapshot to the host's cloud save, and calls
// Cloud_Load_Delivered with the bytes the host's cloud load delivers; the game's
// context installs the receiver that loads a whole snapshot into its record.
#pragma once

#include <cstdint>
#include <functional>

#include "host/cloud_snapshot.h"

class PN_Packet;

// Installs the host's cloud save; an empty function removes it.
void Set_Cloud_Save_Sender(std::function<void(PN_Packet&)> sender);
// Passes a snapshot to the installed sender; logs and drops it when none is.
void Send_Cloud_Save(PN_Packet& packet);
// Installs what loads a whole delivered snapshot; an empty function removes it.
void Set_Cloud_Load_Receiver(std::function<void(PN_Packet&)> receiver);

// The bytes of a cloud load, as the host delivered them: a size that disagrees
// with the packet's header is logged, and only a whole snapshot is loaded into
// the progress record (through the receiver) and saved. Anything else (cut, padded, or a short packet
// whose header matches its length) is refused with a log line: the record and
// its file stay as they are, and the load answers failed.
void Cloud_Load_Delivered(const uint8_t* bytes, int count);
// The load's answer as the screens see it: a failure when the delivery before
// it was refused, else the host's own answer.
int Cloud_Load_Answer(int host_result);
// True from a refused delivery until the answer to that load has been read: a
// date the host reports meanwhile is the refused snapshot's, not the record's.
bool Cloud_Load_Refused();
// A new load is asked for: a refusal whose answer never came is forgotten.
void Cloud_Load_Asked();
