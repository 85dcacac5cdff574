/*
 * Keeps packets back to back in Queue_, with Used_ marking the end of the valid bytes.
 * Initialization must come first, as no packet fits a capacity of 0. Operation holds the shared
 * lock while Push or Pop works, and removal shifts the remaining bytes to the front, so the oldest
 * packet starts at byte 0.
 */
#include "progress/nt_packet_buffer.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"

std::mutex g_NT_Packet_Buffer_Mutex;

void NT_Packet_Buffer::Init_NT_Packet_Buffer(int capacity) {
  engine::log("Puzzle : Init_NT_Packet_Buffer(int Buffer_Size)");
  if (Queue_.empty()) {
    Capacity_ = std::max(0, capacity);
    Queue_.resize(static_cast<size_t>(Capacity_));
    Scratch_.resize(static_cast<size_t>(Capacity_));
  }
  std::fill(Queue_.begin(), Queue_.end(), 0);
  std::fill(Scratch_.begin(), Scratch_.end(), 0);
  Used_ = 0;
  Read_Offset_ = 0;
}

void NT_Packet_Buffer::Operation(int code, const PN_Packet& packet) {
  std::lock_guard<std::mutex> lock(g_NT_Packet_Buffer_Mutex);
  engine::log("Puzzle : Packet_Buffer Operation : %d", code);
  switch (code) {
    case NT_BUFFER_IN: Push(packet); break;
    case NT_BUFFER_OUT: Pop(packet); break;
    case NT_BUFFER_CLEAR:
      Used_ = 0;
      Read_Offset_ = 0;
      break;
    default: break;
  }
}

// A packet goes in whole or is dropped: with 8000 bytes used, one of 200 is refused, as 8200
// passes kQueueLimit.
void NT_Packet_Buffer::Push(const PN_Packet& packet) {
  int size = packet.GetPacketSize();
  // A received header can claim more than the packet's buffer holds.
  if (size > kPacketCapacity || Used_ + size > Capacity_ || Used_ + size > kQueueLimit) {
    engine::log("NT ERROR : NT_BUFFER_IN 패킷 버퍼 용량 초과 !!");
    return;
  }
  std::memcpy(Queue_.data() + Used_, packet.GetPacketBuffer(), static_cast<size_t>(size));
  Used_ += size;
}

// The packet serves only as a length; its bytes are not compared with the queue. With 50 bytes
// used and a size of 20, the last 30 move to the front.
void NT_Packet_Buffer::Pop(const PN_Packet& packet) {
  int size = packet.GetPacketSize();
  if (Used_ <= 0) {
    engine::log("NT ERROR : NT_BUFFER_OUT 패킷 버퍼가 값이 없다 ID : %d, Size : %d, [%d] !!", packet.Packet_Id(), size,
                Used_);
    return;
  }
  int left = Used_ - size;
  // Less than a header left over means the queue and the packet disagree.
  if (left < 0 || (left >= 2 && left <= 3))
    engine::log("NT ERROR : NT_BUFFER_OUT 패킷 사이즈 오류 ID : %d, Size : %d, [%d] !!", packet.Packet_Id(), size, left);
  if (left <= 0) {
    Used_ = 0;
    Read_Offset_ = std::min(Read_Offset_, Used_);
    return;
  }
  // Source and target can overlap, which memcpy does not allow, so the bytes pass through
  // Scratch_.
  std::memcpy(Scratch_.data(), Queue_.data() + size, static_cast<size_t>(left));
  std::memcpy(Queue_.data(), Scratch_.data(), static_cast<size_t>(left));
  Used_ = left;
  Read_Offset_ = std::min(Read_Offset_, Used_);
}

const uint8_t* NT_Packet_Buffer::Get_Buffer_Current() const {
  if (Read_Offset_ == Used_) return nullptr;
  return Queue_.data() + Read_Offset_;
}

int NT_Packet_Buffer::Get_Buffer_PacketSize_Current() const {
  if (Read_Offset_ + 2 > Used_) return 0;
  const uint8_t* p = Queue_.data() + Read_Offset_;
  // Low byte first: bytes 16 and 1 state 16 + 256 = 272 data bytes, so 276 in all.
  return (p[0] | (p[1] << 8)) + kPacketHeaderSize;
}

void NT_Packet_Buffer::Delete_Right(const PN_Packet& packet) {
  Used_ = std::max(0, std::min(packet.GetPacketSize(), Capacity_));
}
