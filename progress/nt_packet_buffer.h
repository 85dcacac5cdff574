// A byte queue of whole packets. No screen of the game makes one; it is kept for
// network code that queues packets from another thread.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "progress/pn_packet.h"

// Guards every queue operation of every NT_Packet_Buffer.
extern std::mutex g_NT_Packet_Buffer_Mutex;

enum NT_Buffer_Operation { NT_BUFFER_IN = 0, NT_BUFFER_OUT = 1, NT_BUFFER_CLEAR = 2 };

class NT_Packet_Buffer {
 public:
  // The queue never holds more than this, whatever its capacity.
  static constexpr int kQueueLimit = 8191;

  // Allocates the buffers on the first call (a later call keeps the first
  // capacity), zero-fills them and empties the queue.
  void Init_NT_Packet_Buffer(int capacity);
  // 0 appends the packet, 1 removes the first packet-size bytes, 2 empties.
  void Operation(int code, const PN_Packet& packet);

  // The queue at the read offset, or null when nothing is left to read.
  const uint8_t* Get_Buffer_Current() const;
  // The size of the packet at the read offset (its stated data size + 4); 0
  // when no whole header lies there.
  int Get_Buffer_PacketSize_Current() const;
  void Delete_Right() { Used_ = 0; }
  void Delete_Right(const PN_Packet& packet);

  int Get_Used() const { return Used_; }
  int Get_Capacity() const { return Capacity_; }

 private:
  void Push(const PN_Packet& packet);
  void Pop(const PN_Packet& packet);

  std::vector<uint8_t> Queue_;
  std::vector<uint8_t> Scratch_;
  int Used_ = 0;
  int Read_Offset_ = 0;
  int Capacity_ = 0;
};
