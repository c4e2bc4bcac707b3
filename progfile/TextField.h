// Text fields of a program file as held in the decoded structs: the raw bytes
// of the field, exactly as the file holds them (pad bytes included).
#ifndef PPDRIVER_PROGFILE_TEXTFIELD_H
#define PPDRIVER_PROGFILE_TEXTFIELD_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "ppdriver/CString.h"
#include "progfile/LittleEndian.h"

namespace pp::progfile {

template <size_t N>
using TextField = std::array<char, N>;

// Sets `field` to the first N bytes of `text`, padded with `pad` up to N.
template <size_t N>
void SetTextField(TextField<N>* field, const CString& text, char pad = kTextPad) {
  PutText(MutableBytes{reinterpret_cast<uint8_t*>(field->data()), N}, 0, N, text.GetString(),
          static_cast<size_t>(text.GetLength()), pad);
}

// The field's bytes without the trailing `pad` bytes. Other bytes, including
// 0 bytes when the pad is a space, are kept as they are.
template <size_t N>
CString TextFieldValue(const TextField<N>& field, char pad = kTextPad) {
  size_t length = N;
  while (length > 0 && field[length - 1] == pad) --length;
  return CString(field.data(), static_cast<int32_t>(length));
}

}  // namespace pp::progfile

#endif
