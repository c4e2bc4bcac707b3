// The host application's own export header, which has nothing to do with
// the library's.
#ifndef HOST_PLATFORM_EXPORT_H
#define HOST_PLATFORM_EXPORT_H

#define HOST_VISIBLE __attribute__((visibility("default")))

#endif
