// NT_Packet_Buffer: whole packets in, the first one out, the capacity limits
// and pushes from two threads.
#include <thread>

#include "progress/nt_packet_buffer.h"
#include "tests/progress/records_fixture.h"

namespace {

// The packet takes data_bytes plus a 4-byte header in the queue, so 6 data bytes count as 10.
// Different ids and fill characters let the tests tell packets apart.
PN_Packet Packet_With(uint16_t id, int data_bytes, char fill) {
  PN_Packet p(id);
  std::string data(static_cast<size_t>(data_bytes), fill);
  p.WriteData(data.data(), data_bytes);
  return p;
}

// The buffer needs no engine or globals reset, only a log recorder, which is made anew for each
// test.
class NtBufferTest : public ::testing::Test {
 protected:
  LogCapture log_{LogCapture::Echo::Silent};
};

TEST_F(NtBufferTest, PopRemovesTheFirstPacketAndMovesTheRestForward) {
  NT_Packet_Buffer q;
  q.Init_NT_Packet_Buffer(1024);
  EXPECT_EQ(q.Get_Buffer_Current(), nullptr);
  PN_Packet a = Packet_With(1, 6, 'a'), b = Packet_With(2, 3, 'b');
  q.Operation(NT_BUFFER_IN, a);
  q.Operation(NT_BUFFER_IN, b);
  EXPECT_EQ(q.Get_Used(), 10 + 7);
  // The pointer is null for an empty queue, and the comparison below reads through it.
  ASSERT_NE(q.Get_Buffer_Current(), nullptr);
  EXPECT_EQ(q.Get_Buffer_PacketSize_Current(), 10);
  // Compared with an explicit length, because the header contains zero bytes that would end a C
  // string.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(q.Get_Buffer_Current()), 10),
            std::string(reinterpret_cast<const char*>(a.GetPacketBuffer()), 10));

  // A pop takes its length from the packet passed in, so the caller hands over the packet that is
  // at the front. Here 10 bytes go and the 7 of b move to the start.
  q.Operation(NT_BUFFER_OUT, a);
  EXPECT_EQ(q.Get_Used(), 7);
  EXPECT_EQ(q.Get_Buffer_PacketSize_Current(), 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(q.Get_Buffer_Current()), 7),
            std::string(reinterpret_cast<const char*>(b.GetPacketBuffer()), 7));
  q.Operation(NT_BUFFER_OUT, b);
  EXPECT_EQ(q.Get_Used(), 0);
  EXPECT_EQ(q.Get_Buffer_Current(), nullptr);
  // Two pushes and two pops, one line each.
  EXPECT_EQ(log_.countContaining("Puzzle : Packet_Buffer Operation : "), 4);
  EXPECT_FALSE(log_.contains("NT ERROR"));
}

TEST_F(NtBufferTest, PacketsBeyondTheCapacityOrTheQueueLimitAreRefused) {
  NT_Packet_Buffer small;
  small.Init_NT_Packet_Buffer(20);
  small.Operation(NT_BUFFER_IN, Packet_With(1, 12, 'x'));
  small.Operation(NT_BUFFER_IN, Packet_With(2, 1, 'y'));  // 16 + 5 > 20
  EXPECT_EQ(small.Get_Used(), 16);
  EXPECT_EQ(log_.countContaining("NT_BUFFER_IN 패킷 버퍼 용량 초과"), 1);

  NT_Packet_Buffer big;
  big.Init_NT_Packet_Buffer(20000);
  // A packet of the largest size: 508 data bytes and the header make 512.
  PN_Packet full = Packet_With(3, kPacketDataMax, 'z');
  // Twenty of these need 10240 bytes and would fit the capacity of 20000, so it is the queue limit
  // that stops them.
  for (int i = 0; i < 20; ++i) big.Operation(NT_BUFFER_IN, full);
  EXPECT_EQ(big.Get_Used(), 15 * 512);  // 16 would pass 8191
  EXPECT_LE(big.Get_Used(), NT_Packet_Buffer::kQueueLimit);
}

TEST_F(NtBufferTest, AReceivedHeaderLargerThanItsPacketIsRefused) {
  NT_Packet_Buffer q;
  q.Init_NT_Packet_Buffer(4096);
  // The header claims 2032 bytes, 2036 with the header itself. That is below the capacity of 4096,
  // so the refusal must come from the packet being larger than a packet can be, not from a lack of
  // room.
  PN_Packet lying;
  lying.CopyToBuffer("\xF0\x07\0\0", 4);  // claims 2032 bytes of data
  q.Operation(NT_BUFFER_IN, lying);
  EXPECT_EQ(q.Get_Used(), 0);
  EXPECT_TRUE(log_.contains("용량 초과"));
}

TEST_F(NtBufferTest, PopOfAnEmptyOrTooSmallQueueIsLoggedAndLeavesItEmpty) {
  NT_Packet_Buffer q;
  q.Init_NT_Packet_Buffer(256);
  PN_Packet p = Packet_With(4, 8, 'p');
  q.Operation(NT_BUFFER_OUT, p);
  // Id and size in the message are those of the packet passed in, 4 + 8 = 12; the number in
  // brackets is the used length.
  EXPECT_EQ(log_.countContaining("NT_BUFFER_OUT 패킷 버퍼가 값이 없다 ID : 4, Size : 12, [0]"), 1);

  q.Operation(NT_BUFFER_IN, Packet_With(5, 2, 'q'));  // 6 bytes
  // 6 - 12 gives the -6 in the message; the used length ends at 0 and does not go negative.
  q.Operation(NT_BUFFER_OUT, p);                      // 12 bytes
  EXPECT_EQ(q.Get_Used(), 0);
  EXPECT_EQ(log_.countContaining("패킷 사이즈 오류 ID : 4, Size : 12, [-6]"), 1);

  // Two or three bytes left over cannot be a packet.
  q.Operation(NT_BUFFER_IN, Packet_With(6, 11, 'r'));  // 15 bytes
  // 15 - 12 leaves 3 bytes, fewer than a header needs, and that remainder is logged.
  q.Operation(NT_BUFFER_OUT, p);
  EXPECT_EQ(q.Get_Used(), 3);
  EXPECT_EQ(log_.countContaining("패킷 사이즈 오류 ID : 4, Size : 12, [3]"), 1);
}

TEST_F(NtBufferTest, ClearAndDeleteRightSetTheUsedLength) {
  NT_Packet_Buffer q;
  q.Init_NT_Packet_Buffer(256);
  PN_Packet p = Packet_With(1, 4, 'c');
  q.Operation(NT_BUFFER_IN, p);
  q.Operation(NT_BUFFER_IN, p);
  // Two packets of 8 bytes are queued; this call brings the used length from 16 to 8, while the
  // form without an argument further down brings it to 0.
  q.Delete_Right(p);
  EXPECT_EQ(q.Get_Used(), 8);
  q.Operation(NT_BUFFER_CLEAR, p);
  EXPECT_EQ(q.Get_Used(), 0);
  q.Operation(NT_BUFFER_IN, p);
  q.Delete_Right();
  EXPECT_EQ(q.Get_Used(), 0);
  q.Init_NT_Packet_Buffer(8);  // a second init keeps the first capacity
  EXPECT_EQ(q.Get_Capacity(), 256);
}

TEST_F(NtBufferTest, EveryOperationHoldsTheGlobalMutex) {
  NT_Packet_Buffer q;
  q.Init_NT_Packet_Buffer(256);
  // The operation logs while it runs; another thread then finds the lock taken.
  int checked = 0, held = 0;
  // The sink is called from inside Operation, on the thread that runs it. Lines with other text
  // are skipped so that they do not disturb the count.
  engine::setLogSink([&](const std::string& line) {
    if (line.find("Packet_Buffer Operation") == std::string::npos) return;
    ++checked;
    // The probe needs its own thread: a thread must not call try_lock on a std::mutex it already
    // owns.
    std::thread probe([&] {
      if (g_NT_Packet_Buffer_Mutex.try_lock())
        g_NT_Packet_Buffer_Mutex.unlock();
      else
        ++held;
    });
    // Joining here makes the plain counters safe to read and keeps the probe from outliving the
    // call.
    probe.join();
  });
  PN_Packet p = Packet_With(1, 6, 't');
  // In this order the pop finds the packet pushed just before it.
  for (int code : {NT_BUFFER_IN, NT_BUFFER_OUT, NT_BUFFER_CLEAR}) q.Operation(code, p);
  // The sink refers to local counters, so it is removed before they go out of scope.
  engine::setLogSink(nullptr);
  EXPECT_EQ(checked, 3);
  EXPECT_EQ(held, 3);
  // Outside an operation the lock is free.
  EXPECT_TRUE(g_NT_Packet_Buffer_Mutex.try_lock());
  // The mutex is global; left locked, it would block the next operation.
  g_NT_Packet_Buffer_Mutex.unlock();
}

}  // namespace
