// The lines of a text file read whole: what every platform's OpenText hands
// out once the bounded read has the file's bytes.
#ifndef PPDRIVER_PLATFORM_TEXTLINES_H
#define PPDRIVER_PLATFORM_TEXTLINES_H

#include <string>
#include <utility>

#include "platform/FileSystem.h"

namespace pp {

class TextLines : public TextReader {
 public:
  explicit TextLines(std::string text) : m_text(std::move(text)) {}

  bool ReadLine(CString* line) override {
    if (m_position >= m_text.size()) return false;
    size_t end = m_text.find('\n', m_position);
    if (end == std::string::npos) end = m_text.size();
    size_t stop = end;
    if (stop > m_position && m_text[stop - 1] == '\r') --stop;
    *line = CString(m_text.data() + m_position, static_cast<int32_t>(stop - m_position));
    m_position = end + 1;
    return true;
  }

 private:
  std::string m_text;
  size_t m_position = 0;
};

}  // namespace pp

#endif
