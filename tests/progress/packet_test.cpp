// PN_Packet: header, value encodings, the 508-byte data limit, reads past the
// stated size, received packets and copies.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "progress/pn_packet.h"
#include "tests/progress/records_fixture.h"
#include "tests/support/case_names.h"

namespace {

std::string Bytes_Of(const PN_Packet& p) {
  // The size comes from the header, which may claim up to 65535 bytes in a received packet; the
  // cap keeps the copy inside the packet's own buffer.
  int size = std::min(p.GetPacketSize(), kPacketCapacity);
  return std::string(reinterpret_cast<const char*>(p.GetPacketBuffer()), static_cast<size_t>(size));
}

// Leaves out the 4-byte header. A packet is never shorter than that, so substr does not throw.
std::string Data_Of(const PN_Packet& p) { return Bytes_Of(p).substr(4); }

TEST(PacketTest, EmptyPacketHasAnEmptyHeader) {
  PN_Packet p;
  EXPECT_EQ(p.GetDataFieldSize(), 0);
  EXPECT_EQ(p.GetPacketSize(), 4);
  EXPECT_EQ(p.Packet_Id(), 0);
  EXPECT_EQ(Bytes_Of(p), std::string(4, '\0'));
  PN_Packet q(0x1234);
  // The header is the data size followed by the id, two bytes each with the low byte first, so id
  // 0x1234 appears as 34 12. The length is given because the literal starts with zeros.
  EXPECT_EQ(Bytes_Of(q), std::string("\0\0\x34\x12", 4));
}

TEST(PacketTest, IntThenByteGivesTheDocumentedBytes) {
  PN_Packet p;
  // The type of the value decides its width: the int takes four bytes and the unsigned char one,
  // so the header states 5.
  p << 1 << static_cast<unsigned char>(2);
  EXPECT_EQ(Bytes_Of(p), std::string("\5\0\0\0\1\0\0\0\2", 9));
  EXPECT_EQ(p.Get_Written(), 5);
}

// One value type: how it is written, the data bytes that must result, and a check that reads it
// back from the same packet.
struct Encoding_Case {
  const char* what;
  std::function<void(PN_Packet&)> write;
  std::string bytes;
  std::function<bool(PN_Packet&)> reads_back;
};

void PrintTo(const Encoding_Case& c, std::ostream* os) { *os << c.what; }

class PacketEncodingTest : public ::testing::TestWithParam<Encoding_Case> {};

TEST_P(PacketEncodingTest, WritesLittleEndianAndReadsBack) {
  const Encoding_Case& c = GetParam();
  PN_Packet p;
  c.write(p);
  EXPECT_EQ(Data_Of(p), c.bytes) << c.what;
  EXPECT_EQ(p.GetDataFieldSize(), static_cast<int>(c.bytes.size()));
  // Reading has its own position, which still stands at the start after the writes, so the packet
  // needs no reset in between.
  EXPECT_TRUE(c.reads_back(p)) << c.what;
}

template <typename T>
std::function<bool(PN_Packet&)> Reads(T expected) {
  // The expected value is captured by copy, since the function is called long after Reads has
  // returned.
  return [expected](PN_Packet& p) {
    T v{};
    p >> v;
    return v == expected;
  };
}

// Widths on the wire do not follow the platform: long and unsigned long take four bytes even where
// they have eight in memory, and -3 still comes back as -3. Wide characters take four bytes each,
// so two of them and the closing zero make 12. Strings with embedded zeros are built with a
// length, or they would end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Types, PacketEncodingTest,
    ::testing::Values(
        Encoding_Case{"bool", [](PN_Packet& p) { p << true << false; }, std::string("\1\0", 2),
                      [](PN_Packet& p) {
                        // Both start at the opposite of what was written, so each read must really
                        // store something.
                        bool a = false, b = true;
                        p >> a >> b;
                        return a && !b;
                      }},
        Encoding_Case{"unsigned char", [](PN_Packet& p) { p << static_cast<unsigned char>(0xFE); }, "\xFE",
                      Reads<unsigned char>(0xFE)},
        Encoding_Case{"short", [](PN_Packet& p) { p << static_cast<short>(-2); }, "\xFE\xFF", Reads<short>(-2)},
        Encoding_Case{"unsigned short", [](PN_Packet& p) { p << static_cast<unsigned short>(0xBEEF); }, "\xEF\xBE",
                      Reads<unsigned short>(0xBEEF)},
        Encoding_Case{"int", [](PN_Packet& p) { p << -2; }, "\xFE\xFF\xFF\xFF", Reads<int>(-2)},
        Encoding_Case{"long", [](PN_Packet& p) { p << -3L; }, "\xFD\xFF\xFF\xFF", Reads<long>(-3)},
        Encoding_Case{"unsigned long", [](PN_Packet& p) { p << 0xA1B2C3D4UL; }, "\xD4\xC3\xB2\xA1",
                      Reads<unsigned long>(0xA1B2C3D4UL)},
        Encoding_Case{"float", [](PN_Packet& p) { p << 1.5f; }, std::string("\0\0\xC0\x3F", 4), Reads<float>(1.5f)},
        Encoding_Case{"text", [](PN_Packet& p) { p << "ab"; }, std::string("ab\0", 3), Reads<std::string>("ab")},
        Encoding_Case{"empty text", [](PN_Packet& p) { p << ""; }, std::string(1, '\0'), Reads<std::string>("")},
        Encoding_Case{"wide text", [](PN_Packet& p) { p << L"A\u00e9"; },
                      std::string("A\0\0\0\xE9\0\0\0\0\0\0\0", 12), Reads<std::wstring>(L"A\u00e9")},
        Encoding_Case{"nested packet",
                      [](PN_Packet& p) {
                        // A nested packet is written as its id and its data size, four bytes each,
                        // and then its data: 7, 2 and the two bytes 02 01.
                        PN_Packet inner(7);
                        inner << static_cast<short>(0x0102);
                        p << inner;
                      },
                      std::string("\7\0\0\0\2\0\0\0\2\1", 10),
                      [](PN_Packet& p) {
                        // The target already has an id and one data byte, so replacing the id and
                        // appending the data can be told apart from overwriting everything.
                        PN_Packet target(1);
                        target << static_cast<unsigned char>(9);
                        p >> target;
                        // The id is set and the nested data appended after what was there.
                        return target.Packet_Id() == 7 && Data_Of(target) == std::string("\x09\x02\x01", 3);
                      }}),
    Printed_Case_Name());

TEST(PacketTest, A509ByteDataFieldDoesNotFitAndEarlierValuesStay) {
  PN_Packet p;
  // 505 bytes leave room for three: a 4-byte int is refused as a whole, while a short and a byte
  // still fit afterwards.
  std::string block(505, 'x');
  ASSERT_TRUE(p.WriteData(block.data(), 505));
  p << 0x11111111;  // 509 bytes: does not fit, nothing written
  EXPECT_EQ(p.GetDataFieldSize(), 505);
  EXPECT_EQ(p.Get_Written(), 505);
  p << static_cast<short>(0x2222) << static_cast<unsigned char>(0x33);  // exactly 508
  EXPECT_EQ(p.GetDataFieldSize(), 508);
  EXPECT_EQ(p.GetPacketSize(), 512);
  // The packet is full, so even one byte is dropped; an empty text needs one for its closing zero.
  p << true;
  p << "";
  EXPECT_EQ(p.GetDataFieldSize(), 508);
  EXPECT_EQ(Data_Of(p), block + "\x22\x22\x33");
  EXPECT_FALSE(p.WriteData("y", 1));
}

TEST(PacketTest, TextThatDoesNotFitIsNotWrittenAtAll) {
  PN_Packet p;
  std::string long_text(508, 'a');  // 509 with its zero
  p << long_text.c_str();
  EXPECT_EQ(p.GetDataFieldSize(), 0);
  PN_Packet inner;
  std::string half(300, 'b');
  inner.WriteData(half.data(), 300);
  // With this int the first nested packet ends at 4 + 8 + 300 = 312. The second would need 620 and
  // is left out completely, including its id and size.
  p << 1;
  p << inner << inner;  // the second one (8 + 300 more) does not fit
  EXPECT_EQ(p.GetDataFieldSize(), 4 + 308);
}

TEST(PacketTest, ReadsPastTheDataLeaveTheDestinationAlone) {
  PN_Packet p;
  p << 42 << static_cast<unsigned char>(5);
  int a = 0, b = -1;
  p >> a >> b;
  EXPECT_EQ(a, 42);
  EXPECT_EQ(b, -1);  // only one byte left
  unsigned char c = 0;
  p >> c;
  EXPECT_EQ(c, 5);  // the failed read did not move the read position
  float f = 2.5f;
  // Each destination holds a value that was never written to the packet, so a partial or zeroing
  // read would be noticed.
  std::string s = "keep";
  p >> f >> s;
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(s, "keep");
  char raw[16] = "unchanged";
  EXPECT_FALSE(p.ReadData(raw, 1));
  EXPECT_STREQ(raw, "unchanged");
}

TEST(PacketTest, TextWithoutItsZeroIsNotRead) {
  PN_Packet p;
  p.WriteData("abc", 3);
  std::string s = "old";
  std::wstring w = L"old";
  // Neither read finds a closing zero within the three bytes. Both leave the position where it
  // was, which is why the next byte read is still 'a'.
  p >> s >> w;
  EXPECT_EQ(s, "old");
  EXPECT_EQ(w, L"old");
  unsigned char first = 0;
  p >> first;
  EXPECT_EQ(first, 'a');
}

TEST(PacketTest, ReUseReadsAgainFromTheStart) {
  PN_Packet p(3);
  p << 10 << 20;
  int a = 0, b = 0;
  p >> a >> b;
  // Only the read position goes back to the start; id and data stay, as the checks below show.
  p.ReUse();
  int again = 0;
  p >> again;
  EXPECT_EQ(again, 10);
  EXPECT_EQ(p.Packet_Id(), 3);
  EXPECT_EQ(p.GetDataFieldSize(), 8);
}

TEST(PacketTest, ReceivedBytesKeepTheirHeaderAndAreCutTo512) {
  std::string bytes(600, '\0');
  // FC 01 with the low byte first is 0x01FC, or 508, which together with the header is exactly the
  // 512 bytes that are kept.
  bytes[0] = static_cast<char>(0xFC);  // claims 508 bytes of data
  bytes[1] = 0x01;
  bytes[2] = 9;
  // Each byte follows from its index, so a copy that is shifted would not match.
  for (size_t i = 4; i < 600; ++i) bytes[i] = static_cast<char>(i & 0xFF);
  PN_Packet p;
  p.CopyToBuffer(bytes.data(), 600);
  EXPECT_EQ(p.GetPacketSize(), 512);
  EXPECT_EQ(p.Packet_Id(), 9);
  EXPECT_EQ(p.Get_Written(), 508);
  EXPECT_EQ(Bytes_Of(p), bytes.substr(0, 512));
  std::string tail(600, '?');
  // One byte more than the 508 present: the read is refused as a whole and copies nothing.
  EXPECT_FALSE(p.ReadData(tail.data(), 509));
  EXPECT_EQ(tail, std::string(600, '?'));
}

TEST(PacketTest, AHeaderClaimingMoreThanTheBufferStillStopsAtTheBuffer) {
  std::string bytes(12, '\0');
  bytes[0] = static_cast<char>(0xFF);  // 65535 bytes claimed, 8 delivered
  bytes[1] = static_cast<char>(0xFF);
  PN_Packet p;
  p.CopyToBuffer(bytes.data(), 12);
  EXPECT_EQ(p.GetDataFieldSize(), 65535);
  std::string sink(600, '\0');
  // Reading is bounded by the buffer and not by the 8 bytes delivered: 512 minus the header gives
  // 508, and the part that was not delivered reads as zeros.
  EXPECT_TRUE(p.ReadData(sink.data(), 508));  // the zeroed rest of the buffer
  EXPECT_FALSE(p.ReadData(sink.data(), 1));   // nothing beyond 512 bytes
  PN_Packet tiny;
  // Only the low byte of the size arrives; the other header bytes and the data count as zero. The
  // packet therefore states one data byte, and reading it turns c from 7 into 0.
  tiny.CopyToBuffer("\1", 1);
  EXPECT_EQ(tiny.GetDataFieldSize(), 1);
  unsigned char c = 7;
  tiny >> c;
  EXPECT_EQ(c, 0);
}

TEST(PacketTest, CopiesOwnTheirBytes) {
  PN_Packet p(5);
  p << 1 << 2;
  int skip = 0;
  // Moves the read position of p past the first int; a copy that took over this position would
  // read 2 and not 1.
  p >> skip;
  PN_Packet copy(p);
  EXPECT_EQ(Bytes_Of(copy), Bytes_Of(p));
  EXPECT_EQ(copy.Get_Written(), 8);
  int first = 0;
  copy >> first;
  EXPECT_EQ(first, 1);  // a copy reads from its own start
  // Appending to the copy must not reach p, which keeps its 8 bytes.
  copy << 3;
  EXPECT_EQ(copy.GetDataFieldSize(), 12);
  EXPECT_EQ(p.GetDataFieldSize(), 8);
  PN_Packet assigned;
  assigned = copy;
  EXPECT_EQ(Data_Of(assigned), Le32(1) + Le32(2) + Le32(3));
  // Clearing the source also resets its id from 5 to 0 and must leave the copy made earlier with
  // its 12 bytes.
  p.Clear();
  EXPECT_EQ(Bytes_Of(p), std::string(4, '\0'));
  EXPECT_EQ(Data_Of(copy).size(), 12u);
}

}  // namespace
