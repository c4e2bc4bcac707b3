// Where a byte of a text stands, for messages about text files that point at
// the place of a fault ("job.json:3:36: ...").
#ifndef PPDRIVER_PLATFORM_TEXTPOSITION_H
#define PPDRIVER_PLATFORM_TEXTPOSITION_H

#include <cstddef>
#include <string>

namespace pp {

// "LINE:COLUMN" of the byte at offset `at` of `text` (cut to its end), both
// counted from 1; a column counts bytes.
std::string LineColumn(const std::string& text, size_t at);

}  // namespace pp

#endif
