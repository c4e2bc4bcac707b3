/*
 * Points descriptor 2 at a temporary file and later points it back, returning what was written in
 * between. The constructor saves a duplicate of the original descriptor before the swap; Release
 * swaps back, then reads the file from its start, and the destructor calls it too. m_saved is also
 * the state: below 0, nothing is being captured.
 */
#include "StderrCapture.h"

#include <fcntl.h>
#include <unistd.h>
#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#endif

#include <cstdio>
#include <cstdlib>

namespace pp::tools {

namespace {

// An unnamed file in the temporary folder: O_TMPFILE where the file system
// has it, otherwise a named one unlinked at once.
int AnonymousFile() {
#if defined(_WIN32)
  // A file of the temporary folder that the C runtime deletes when it closes.
  char folder[MAX_PATH + 1] = {};
  char name[MAX_PATH + 1] = {};
  if (::GetTempPathA(sizeof folder, folder) == 0 || ::GetTempFileNameA(folder, "pps", 0, name) == 0) return -1;
  return ::_open(name, _O_RDWR | _O_BINARY | _O_TRUNC | _O_TEMPORARY);
#else
  const char* folder = std::getenv("TMPDIR");
  if (folder == nullptr || folder[0] == '\0') folder = "/tmp";
#ifdef O_TMPFILE
  const int fd = ::open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
#endif
  std::string name = std::string(folder) + "/ppdriver-stderr-XXXXXX";
  const int named = ::mkostemp(name.data(), O_CLOEXEC);
  if (named >= 0) ::unlink(name.c_str());
  return named;
#endif
}

}  // namespace

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  m_file = AnonymousFile();
  if (m_file < 0) return;
#if defined(_WIN32)
  m_saved = ::_dup(STDERR_FILENO);
#else
  // The duplicate gets number 3 or higher, so it cannot take a standard descriptor that happens to
  // be closed.
  m_saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
#endif
  if (m_saved < 0 || ::dup2(m_file, STDERR_FILENO) < 0) {
    if (m_saved >= 0) ::close(m_saved);
    ::close(m_file);
    m_saved = m_file = -1;
  }
}

StderrCapture::~StderrCapture() { Release(); }

std::string StderrCapture::Release() {
  std::string text;
  if (m_saved < 0) return text;
  std::fflush(stderr);
  ::dup2(m_saved, STDERR_FILENO);
  ::close(m_saved);
  // Ends the capture, so a second call, such as the destructor's, returns empty text and closes
  // nothing twice.
  m_saved = -1;
  char chunk[64 * 1024];
#if defined(_WIN32)
  ::_lseek(m_file, 0, SEEK_SET);
  for (;;) {
    const int got = ::_read(m_file, chunk, sizeof chunk);
    if (got <= 0) break;
    text.append(chunk, static_cast<size_t>(got));
  }
#else
  // Writes through descriptor 2 moved the position it shares with m_file, so reading uses its own
  // offset from 0.
  off_t offset = 0;
  for (;;) {
    const ssize_t got = ::pread(m_file, chunk, sizeof chunk, offset);
    if (got <= 0) break;
    text.append(chunk, static_cast<size_t>(got));
    offset += got;
  }
#endif
  ::close(m_file);
  m_file = -1;
  return text;
}

}  // namespace pp::tools
