// The text PPDriverLastError hands the host: what the last failing export
// could not do. Kept in a fixed buffer, so recording a failure never needs
// memory (it is often exhausted memory that is being recorded).
#ifndef PPDRIVER_PLATFORM_LASTERROR_H
#define PPDRIVER_PLATFORM_LASTERROR_H

namespace pp {

// Replaces the text; one that does not fit the buffer (1023 bytes) is cut.
void SetLastErrorText(const char* text);
void ClearLastErrorText();
// The text; "" when there is none. Valid until the next change.
const char* LastErrorText();

}  // namespace pp

#endif
