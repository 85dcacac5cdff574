// A packet of at most 512 bytes: a 4-byte header (data size, id; both unsigned
// 16-bit little-endian) and a data field of values written and read in order.
// The cloud snapshot travels to and from the host as one of these.
#pragma once

#include <cstdint>
#include <string>

constexpr int kPacketCapacity = 512;
constexpr int kPacketHeaderSize = 4;
constexpr int kPacketDataMax = kPacketCapacity - kPacketHeaderSize;

class PN_Packet {
 public:
  PN_Packet();
  explicit PN_Packet(uint16_t id);
  // The copy holds the same bytes; its read position is at its data start and
  // its write position after its data.
  PN_Packet(const PN_Packet& other);
  PN_Packet& operator=(const PN_Packet& other);

  void Clear();
  // Reads and writes start again at the data start; the header is kept.
  void ReUse();
  void Packet_Id(uint16_t id);
  uint16_t Packet_Id() const;
  // The data size the header states. For a received packet this is whatever the
  // sender wrote, so it may exceed what the buffer holds (kPacketDataMax).
  int GetDataFieldSize() const;
  int GetPacketSize() const { return GetDataFieldSize() + kPacketHeaderSize; }
  const uint8_t* GetPacketBuffer() const { return Buffer_; }
  int Get_Written() const { return Written_; }

  // All or nothing: false (and nothing copied) when n bytes do not fit.
  bool WriteData(const void* source, int n);
  // All or nothing: false (the destination untouched) when the n bytes do not
  // lie within the data the header states, or beyond the buffer.
  bool ReadData(void* destination, int n);
  // Takes a received packet, header included; more than 512 bytes are cut.
  void CopyToBuffer(const void* bytes, int n);
  void Make_4Byte() {}

  PN_Packet& operator<<(bool v);
  PN_Packet& operator<<(unsigned char v);
  PN_Packet& operator<<(short v);
  PN_Packet& operator<<(unsigned short v);
  PN_Packet& operator<<(int v);
  // long and unsigned long travel as 32 bits, as on the platform they came from.
  PN_Packet& operator<<(long v);
  PN_Packet& operator<<(unsigned long v);
  PN_Packet& operator<<(float v);
  // The text's bytes and a terminating zero.
  PN_Packet& operator<<(const char* text);
  // 32-bit characters and a 32-bit zero.
  PN_Packet& operator<<(const wchar_t* text);
  // Its id and data size as 4-byte ints, then its data field.
  PN_Packet& operator<<(const PN_Packet& nested);

  PN_Packet& operator>>(bool& v);
  PN_Packet& operator>>(unsigned char& v);
  PN_Packet& operator>>(short& v);
  PN_Packet& operator>>(unsigned short& v);
  PN_Packet& operator>>(int& v);
  PN_Packet& operator>>(long& v);
  PN_Packet& operator>>(unsigned long& v);
  PN_Packet& operator>>(float& v);
  // Texts are read up to and including the first zero; without a zero inside
  // the data nothing is read. Strings stand in for raw character buffers, whose
  // size a packet could not know.
  PN_Packet& operator>>(std::string& text);
  PN_Packet& operator>>(std::wstring& text);
  // Sets the target's id and appends the nested data to the target's data field.
  PN_Packet& operator>>(PN_Packet& nested);

 private:
  void Reset_Pointers();
  void Set_Data_Size(int size);
  // Bytes left to read within the stated data and the buffer.
  int Readable() const;
  void Write_U32(uint32_t v);
  bool Read_U32(uint32_t& v);

  uint8_t Buffer_[kPacketCapacity];
  uint8_t* Data_ = nullptr;
  uint8_t* Read_ = nullptr;
  uint8_t* Write_ = nullptr;
  uint8_t* End_ = nullptr;
  int Written_ = 0;
  uint8_t* Size_Field_ = nullptr;
  uint8_t* Id_Field_ = nullptr;
};
