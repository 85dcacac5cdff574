/*
 * Serializes values into a fixed buffer and reads them back in the same order, as no type tags are
 * stored. Writes pass through WriteData, which also grows the size in the header; reads are
 * bounded by Readable, which trusts that size only up to the buffer's end. The stream operators do
 * not report failure: a value that does not fit is left out, and a read that lacks data leaves
 * both its target and the read position unchanged, so a chain simply carries on.
 */
#include "progress/pn_packet.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
void Put_U16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

uint16_t Get_U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put_U32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Each byte is widened to unsigned before its shift; as a plain int, a top byte of 128 or more
// would be shifted into the sign bit.
uint32_t Get_U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
}  // namespace

PN_Packet::PN_Packet() { Clear(); }

PN_Packet::PN_Packet(uint16_t id) {
  Clear();
  Packet_Id(id);
}

PN_Packet::PN_Packet(const PN_Packet& other) { *this = other; }

PN_Packet& PN_Packet::operator=(const PN_Packet& other) {
  if (this == &other) return *this;
  std::memcpy(Buffer_, other.Buffer_, sizeof Buffer_);
  Written_ = other.Written_;
  // The pointers must aim into this object's own Buffer_; copied from the other packet, they would
  // read and write its bytes instead.
  Reset_Pointers();
  Write_ = Data_ + std::min(GetDataFieldSize(), kPacketDataMax);
  return *this;
}

void PN_Packet::Reset_Pointers() {
  Size_Field_ = Buffer_;
  Id_Field_ = Buffer_ + 2;
  Data_ = Buffer_ + kPacketHeaderSize;
  Read_ = Data_;
  Write_ = Data_;
  End_ = Buffer_ + kPacketCapacity;
}

void PN_Packet::Clear() {
  std::memset(Buffer_, 0, sizeof Buffer_);
  Reset_Pointers();
  Written_ = 0;
}

void PN_Packet::ReUse() {
  Read_ = Data_;
  Write_ = Data_;
}

void PN_Packet::Packet_Id(uint16_t id) { Put_U16(Id_Field_, id); }

uint16_t PN_Packet::Packet_Id() const { return Get_U16(Id_Field_); }

int PN_Packet::GetDataFieldSize() const { return Get_U16(Size_Field_); }

void PN_Packet::Set_Data_Size(int size) { Put_U16(Size_Field_, static_cast<uint16_t>(size)); }

int PN_Packet::Readable() const {
  // A received header may claim more than the buffer holds; never read beyond it.
  int stated = std::min(GetDataFieldSize(), kPacketDataMax);
  return std::max(0, static_cast<int>(Data_ + stated - Read_));
}

bool PN_Packet::WriteData(const void* source, int n) {
  if (n < 0 || n > End_ - Write_) return false;
  if (n > 0) std::memcpy(Write_, source, static_cast<size_t>(n));
  Write_ += n;
  // The header grows with each write, so the packet can be sent at any point: an int and a byte
  // after Clear state 5 data bytes.
  Set_Data_Size(GetDataFieldSize() + n);
  Written_ += n;
  return true;
}

bool PN_Packet::ReadData(void* destination, int n) {
  if (n < 0 || n > Readable()) return false;
  if (n > 0) std::memcpy(destination, Read_, static_cast<size_t>(n));
  Read_ += n;
  return true;
}

void PN_Packet::CopyToBuffer(const void* bytes, int n) {
  n = std::max(0, std::min(n, kPacketCapacity));
  // Clearing first puts the read position at the data start and makes whatever a short delivery
  // lacks read as zeros, not as an earlier packet's bytes.
  Clear();
  if (n > 0 && bytes) std::memcpy(Buffer_, bytes, static_cast<size_t>(n));
  Written_ = n - kPacketHeaderSize;
}

void PN_Packet::Write_U32(uint32_t v) {
  uint8_t b[4];
  Put_U32(b, v);
  WriteData(b, 4);
}

// v is assigned only after all four bytes were read, which lets the callers keep their old value
// on failure.
bool PN_Packet::Read_U32(uint32_t& v) {
  uint8_t b[4];
  if (!ReadData(b, 4)) return false;
  v = Get_U32(b);
  return true;
}

PN_Packet& PN_Packet::operator<<(bool v) {
  uint8_t b = v ? 1 : 0;
  WriteData(&b, 1);
  return *this;
}

PN_Packet& PN_Packet::operator<<(unsigned char v) {
  WriteData(&v, 1);
  return *this;
}

PN_Packet& PN_Packet::operator<<(short v) { return *this << static_cast<unsigned short>(v); }

PN_Packet& PN_Packet::operator<<(unsigned short v) {
  uint8_t b[2];
  Put_U16(b, v);
  WriteData(b, 2);
  return *this;
}

PN_Packet& PN_Packet::operator<<(int v) {
  Write_U32(static_cast<uint32_t>(v));
  return *this;
}

PN_Packet& PN_Packet::operator<<(long v) {
  Write_U32(static_cast<uint32_t>(v));
  return *this;
}

PN_Packet& PN_Packet::operator<<(unsigned long v) {
  Write_U32(static_cast<uint32_t>(v));
  return *this;
}

PN_Packet& PN_Packet::operator<<(float v) {
  uint32_t bits;
  // Copies the bit pattern; a cast would convert the number and lose its fraction.
  std::memcpy(&bits, &v, 4);
  Write_U32(bits);
  return *this;
}

PN_Packet& PN_Packet::operator<<(const char* text) {
  if (!text) text = "";
  // The zero is counted too, so "ab" takes 3 bytes. A text too long for the space left is dropped
  // whole, not cut.
  WriteData(text, static_cast<int>(std::strlen(text)) + 1);
  return *this;
}

PN_Packet& PN_Packet::operator<<(const wchar_t* text) {
  if (!text) text = L"";
  std::vector<uint8_t> bytes;
  for (const wchar_t* p = text;; ++p) {
    uint8_t b[4];
    Put_U32(b, static_cast<uint32_t>(*p));
    bytes.insert(bytes.end(), b, b + 4);
    if (*p == 0) break;
    // Ends the scan of an overlong text early. At 4 bytes each, 126 characters and the zero fill
    // the 508 data bytes exactly.
    if (bytes.size() > static_cast<size_t>(kPacketDataMax)) return *this;  // cannot fit anyway
  }
  WriteData(bytes.data(), static_cast<int>(bytes.size()));
  return *this;
}

PN_Packet& PN_Packet::operator<<(const PN_Packet& nested) {
  int size = std::min(nested.GetDataFieldSize(), kPacketDataMax);
  // Header and data go together or not at all.
  if (8 + size > End_ - Write_) return *this;
  Write_U32(nested.Packet_Id());
  Write_U32(static_cast<uint32_t>(size));
  WriteData(nested.Data_, size);
  return *this;
}

PN_Packet& PN_Packet::operator>>(bool& v) {
  uint8_t b;
  if (ReadData(&b, 1)) v = b != 0;
  return *this;
}

PN_Packet& PN_Packet::operator>>(unsigned char& v) {
  ReadData(&v, 1);
  return *this;
}

PN_Packet& PN_Packet::operator>>(short& v) {
  uint8_t b[2];
  if (ReadData(b, 2)) v = static_cast<short>(Get_U16(b));
  return *this;
}

PN_Packet& PN_Packet::operator>>(unsigned short& v) {
  uint8_t b[2];
  if (ReadData(b, 2)) v = Get_U16(b);
  return *this;
}

PN_Packet& PN_Packet::operator>>(int& v) {
  uint32_t u;
  if (Read_U32(u)) v = static_cast<int>(u);
  return *this;
}

PN_Packet& PN_Packet::operator>>(long& v) {
  uint32_t u;
  // Going through int32_t keeps the sign where long has 64 bits: 0xFFFFFFFF becomes -1, not
  // 4294967295.
  if (Read_U32(u)) v = static_cast<int32_t>(u);
  return *this;
}

PN_Packet& PN_Packet::operator>>(unsigned long& v) {
  uint32_t u;
  if (Read_U32(u)) v = u;
  return *this;
}

PN_Packet& PN_Packet::operator>>(float& v) {
  uint32_t u;
  if (Read_U32(u)) std::memcpy(&v, &u, 4);
  return *this;
}

PN_Packet& PN_Packet::operator>>(std::string& text) {
  int avail = Readable();
  // The search stops at the end of the stated data, so an unterminated text cannot run on into the
  // bytes behind it.
  const void* zero = std::memchr(Read_, 0, static_cast<size_t>(avail));
  if (!zero) return *this;
  int length = static_cast<int>(static_cast<const uint8_t*>(zero) - Read_);
  text.assign(reinterpret_cast<const char*>(Read_), static_cast<size_t>(length));
  Read_ += length + 1;
  return *this;
}

PN_Packet& PN_Packet::operator>>(std::wstring& text) {
  // Counts whole 4-byte characters, so one to three trailing bytes are not examined.
  int avail = Readable() / 4;
  for (int i = 0; i < avail; ++i) {
    if (Get_U32(Read_ + 4 * i) != 0) continue;
    // The old text is cleared only once a zero is found. With the zero at i = 2, two characters
    // are taken and Read_ moves 12 bytes.
    text.clear();
    for (int k = 0; k < i; ++k) text.push_back(static_cast<wchar_t>(Get_U32(Read_ + 4 * k)));
    Read_ += 4 * (i + 1);
    return *this;
  }
  return *this;
}

PN_Packet& PN_Packet::operator>>(PN_Packet& nested) {
  // Besides requiring the id and size, this keeps Readable() - 8 below from going negative, which
  // as unsigned would let a huge size pass.
  if (Readable() < 8) return *this;
  uint32_t id = Get_U32(Read_);
  uint32_t size = Get_U32(Read_ + 4);
  // A nested size beyond the data (or a negative one) reads nothing.
  if (size > static_cast<uint32_t>(Readable() - 8)) return *this;
  nested.Packet_Id(static_cast<uint16_t>(id));
  nested.WriteData(Read_ + 8, static_cast<int>(size));
  // Read_ passes the nested packet even when the target had no room for its data, so the fields
  // after it still line up.
  Read_ += 8 + size;
  return *this;
}
