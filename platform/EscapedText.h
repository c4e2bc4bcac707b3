// A value from an input file as a message shows it: on one line and short.
#ifndef PPDRIVER_PLATFORM_ESCAPEDTEXT_H
#define PPDRIVER_PLATFORM_ESCAPEDTEXT_H

#include <cstddef>
#include <string>
#include <string_view>

namespace pp {

// How much of a value a message shows by default.
constexpr size_t kShownValueBytes = 60;

// `raw` with every control character written as an escape (\n, \r, \t, \xNN
// for the others and DEL), so a message that quotes it stays one line, and
// cut with "..." where the shown text would grow past `most` characters
// (never inside a UTF-8 sequence). Other bytes are kept as they are.
std::string EscapedText(std::string_view raw, size_t most = kShownValueBytes);

}  // namespace pp

#endif
