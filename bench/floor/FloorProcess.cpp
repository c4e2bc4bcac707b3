// The floor of a whole `ppdriver run`: a process that writes the same two
// files the same durable way and nothing else.
//
//   bench_floor_process BYTES PROGRAM_FOLDER PROGRAM_NAME COUNTER_FOLDER SERIAL
//
// reads the program's bytes from the file BYTES, puts them in place as
// PROGRAM_FOLDER/PROGRAM_NAME, then stores SERIAL (its digits followed by
// zero bytes, 3 bytes in all) as the counter's value "Serial Number" in
// COUNTER_FOLDER, each with WriteDurably. Exits 0 when both are in place.
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DurableWrite.h"

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return 1;
  const size_t size = static_cast<size_t>(st.st_size);
  void* bytes = malloc(size + 1);
  if (bytes == nullptr || read(fd, bytes, size + 1) != static_cast<ssize_t>(size)) return 1;
  close(fd);
  if (!bench::WriteDurably(argv[2], argv[3], bytes, size)) return 1;
  char serial[3] = {};
  strncpy(serial, argv[5], sizeof serial);
  return bench::WriteDurably(argv[4], "Serial Number", serial, sizeof serial) ? 0 : 1;
}
