// Little-endian encoders and decoders over byte buffers.
//
// Program files are written and read byte by byte, never by copying structs:
// every value goes through one of these functions at an explicit offset.
// Integers are two's complement, floats IEEE 754 single precision, texts one
// byte per character with no terminator.
//
// Every function is bounds-checked: a field that would not fit entirely
// inside the buffer is refused (false is returned and nothing is written;
// a refused Get sets its result to 0 or, for texts, writes nothing).
#ifndef PPDRIVER_PROGFILE_LITTLEENDIAN_H
#define PPDRIVER_PROGFILE_LITTLEENDIAN_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pp::progfile {

// Encoded sizes of the value kinds.
constexpr size_t kByteSize = 1;
constexpr size_t kFixed16Size = 2;
constexpr size_t kFixed32Size = 4;
constexpr size_t kFloat32Size = 4;

// Pad byte of text fields: a space.
constexpr char kTextPad = ' ';

// A buffer being written: `size` bytes at `data`.
struct MutableBytes {
  uint8_t* data;
  size_t size;
};

// A buffer being read: `size` bytes at `data`.
struct ConstBytes {
  const uint8_t* data;
  size_t size;
};

// True when `width` bytes starting at `offset` lie inside a buffer of `size`
// bytes. Written so that no sum can overflow.
constexpr bool FitsInside(size_t size, size_t offset, size_t width) {
  return offset <= size && width <= size - offset;
}

inline bool PutByte(MutableBytes out, size_t offset, uint8_t value) {
  if (out.data == nullptr || !FitsInside(out.size, offset, kByteSize)) return false;
  out.data[offset] = value;
  return true;
}

inline bool PutFixed16(MutableBytes out, size_t offset, int16_t value) {
  if (out.data == nullptr || !FitsInside(out.size, offset, kFixed16Size)) return false;
  const auto bits = static_cast<uint16_t>(value);
  out.data[offset] = static_cast<uint8_t>(bits & 0xFFu);
  out.data[offset + 1] = static_cast<uint8_t>(bits >> 8);
  return true;
}

inline bool PutFixed32(MutableBytes out, size_t offset, int32_t value) {
  if (out.data == nullptr || !FitsInside(out.size, offset, kFixed32Size)) return false;
  const auto bits = static_cast<uint32_t>(value);
  for (size_t i = 0; i < kFixed32Size; ++i) out.data[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
  return true;
}

inline bool PutFloat32(MutableBytes out, size_t offset, float value) {
  static_assert(sizeof(float) == kFloat32Size, "float must be IEEE 754 single precision");
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return PutFixed32(out, offset, static_cast<int32_t>(bits));
}

// Writes a text field of `width` bytes: the first `width` bytes of the
// `length` bytes at `text`, then `pad` up to the width. No terminator.
inline bool PutText(MutableBytes out, size_t offset, size_t width, const char* text, size_t length,
                    char pad = kTextPad) {
  if (out.data == nullptr || !FitsInside(out.size, offset, width)) return false;
  if (text == nullptr) length = 0;
  const size_t copied = length < width ? length : width;
  if (copied > 0) std::memcpy(out.data + offset, text, copied);
  std::memset(out.data + offset + copied, static_cast<unsigned char>(pad), width - copied);
  return true;
}

inline bool GetByte(ConstBytes in, size_t offset, uint8_t* value) {
  *value = 0;
  if (in.data == nullptr || !FitsInside(in.size, offset, kByteSize)) return false;
  *value = in.data[offset];
  return true;
}

inline bool GetFixed16(ConstBytes in, size_t offset, int16_t* value) {
  *value = 0;
  if (in.data == nullptr || !FitsInside(in.size, offset, kFixed16Size)) return false;
  const auto bits = static_cast<uint16_t>(in.data[offset] | (in.data[offset + 1] << 8));
  *value = static_cast<int16_t>(bits);
  return true;
}

inline bool GetFixed32(ConstBytes in, size_t offset, int32_t* value) {
  *value = 0;
  if (in.data == nullptr || !FitsInside(in.size, offset, kFixed32Size)) return false;
  uint32_t bits = 0;
  for (size_t i = 0; i < kFixed32Size; ++i) bits |= static_cast<uint32_t>(in.data[offset + i]) << (8 * i);
  *value = static_cast<int32_t>(bits);
  return true;
}

inline bool GetFloat32(ConstBytes in, size_t offset, float* value) {
  int32_t bits = 0;
  const bool ok = GetFixed32(in, offset, &bits);
  std::memcpy(value, &bits, sizeof *value);
  return ok;
}

// Copies the `width` raw bytes of a text field to `text` (pad bytes included,
// no terminator added).
inline bool GetText(ConstBytes in, size_t offset, size_t width, char* text) {
  if (in.data == nullptr || !FitsInside(in.size, offset, width)) return false;
  if (width > 0) std::memcpy(text, in.data + offset, width);
  return true;
}

}  // namespace pp::progfile

#endif
