// Marks what a host may use. The library is built with hidden visibility, so
// only declarations carrying PPDRIVER_API are visible outside it.
#ifndef PPDRIVER_EXPORT_H
#define PPDRIVER_EXPORT_H

#if defined(_WIN32)
#  if defined(PPDRIVER_BUILDING)
#    define PPDRIVER_API __declspec(dllexport)
#  else
#    define PPDRIVER_API __declspec(dllimport)
#  endif
#  define PPDRIVER_CALL __cdecl
#else
#  define PPDRIVER_API __attribute__((visibility("default")))
#  define PPDRIVER_CALL
#endif

#endif
