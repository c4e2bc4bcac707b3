// Reading a whole input file into memory. The path "-" stands for standard
// input.
#ifndef PPDRIVER_INPUT_INPUTFILE_H
#define PPDRIVER_INPUT_INPUTFILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pp {

// How a path is named in messages and lines of text: "standard input" for
// "-", otherwise the path whole with its control characters escaped (as
// EscapedText does), so that a name can neither reach the terminal as a
// command nor forge a line.
std::string InputName(const std::string& path);
// The same as data that keeps it whole (a JSON value, a page): "standard
// input" for "-", the path as it is otherwise.
std::string InputLabel(const std::string& path);

// Reads every byte of `path` ("-": standard input) into `bytes`. Refuses
// (false, with `error` saying why: the system's reason for a file that cannot
// be opened or read) a missing or unreadable file, a folder, anything else
// that is no regular file (a FIFO, a device) and anything longer than `limit`
// bytes, so that no input can hang the tool or exhaust its memory; nothing
// beyond the limit is read. Standard input may be a pipe; it too is read no
// further than the limit.
bool ReadFileBytes(const std::string& path, size_t limit, std::vector<uint8_t>* bytes, std::string* error);

// The same into a text.
bool ReadFileText(const std::string& path, size_t limit, std::string* text, std::string* error);

}  // namespace pp

#endif
