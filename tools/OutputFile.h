// The files the command-line host writes besides the library's programs:
// setup sheets and table files. They are written through the library's own
// file layer (platform/FileSystem.h), as program files are: whole or not at
// all, synced with their folder, never through a link and never over a
// device, a FIFO or a socket; the temporary of a killed run does not stay.
#ifndef PPDRIVER_TOOLS_OUTPUTFILE_H
#define PPDRIVER_TOOLS_OUTPUTFILE_H

#include <string>

namespace pp::tools {

// Who chose the path: the user, by an option such as `-o PATH`, or the tool,
// beside another file (a sheet beside its program). Only a path the user
// chose may be a character device or a FIFO, which is then written as a
// stream (`-o /dev/null`, `-o /dev/stdout`).
enum class OutputPath { kNamedByUser, kBesideAnother };

// Writes `bytes` to `path`. False with `error` saying what failed: the path,
// the step and the system's reason ("out/f_1: cannot write it: No space left
// on device").
bool WriteOutputFile(const std::string& path, const std::string& bytes, OutputPath chosen, std::string* error);

}  // namespace pp::tools

#endif
