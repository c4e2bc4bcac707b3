/* Operator interface and events, for the host program.
 *
 * Plain C: a host written in C or C++ chooses how the library talks to the
 * operator (message boxes, the program creation dialog, the folder browser)
 * and receives an event for each message box, each closed dialog and each
 * program file written. All functions are called on the host's thread, like
 * every other export; none of them throws.
 */
#ifndef PPDRIVER_PLATFORM_OPERATORAPI_H
#define PPDRIVER_PLATFORM_OPERATORAPI_H

#include <stdint.h>

#include "Export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Event kinds (PPDriverEvent.kind). */
/* A message box was shown: text = its text, value = its style (0 plain, 0x10 stop icon). */
#define PPDRIVER_EVENT_MESSAGE_BOX 1
/* A modal dialog closed: value = its result (1 confirmed, 2 cancelled, -1 could not be shown).
 * When the operator interface had to give the dialog up (a check failed in headless mode, an
 * operator script could not be carried out, no operator interface could be used), text says why and controlId names the control
 * concerned (0 when none); otherwise text is empty and controlId 0. */
#define PPDRIVER_EVENT_DIALOG_CLOSED 2
/* A program file was written and closed: text = its path. */
#define PPDRIVER_EVENT_PROGRAM_WRITTEN 3

typedef struct PPDriverEvent {
  int32_t kind;      /* PPDRIVER_EVENT_... */
  int32_t value;     /* see the kind */
  int32_t controlId; /* see the kind; 0 when none */
  const char* text;  /* never NULL; valid only during the call of the sink */
} PPDriverEvent;

/* Receives each event while the library works; `context` is the pointer given with the sink. */
typedef void(PPDRIVER_CALL* PPDriverEventSink)(const PPDriverEvent* event, void* context);

/* Chooses the operator interface for everything that follows:
 *   "auto"         the default: whatever reaches an operator. The terminal interface when the
 *                  process has a terminal (its controlling terminal, even when standard input or
 *                  output are redirected), else the window when a display is set (DISPLAY or
 *                  WAYLAND_DISPLAY) and the window module can run there; with neither, every
 *                  dialog is cancelled. Never confirms as proposed.
 *   "headless"     every dialog is confirmed as proposed; message texts go to standard error
 *   "script:FILE"  the operator's actions are read from the JSON file FILE
 *   "tty"          the interactive terminal interface (module libppdriver-tty.so)
 *   "gui"          the dialog as a window on the desktop (module libppdriver-gui.so)
 *   "win32"        on Windows: native message boxes, dialog window and folder browser, built into
 *                  ppdriver.dll; there "auto" picks it, and "tty" and "gui" do not exist
 * The terminal and the window are modules beside the library, loaded only when chosen.
 * NULL or "" selects what the environment variable PPDRIVER_UI names ("auto" when unset).
 * Returns 1 on success. Returns 0 when the text names no usable interface, its module is missing
 * or cannot be loaded, or the script file is missing or wrong; PPDriverLastError() then says why
 * (naming the module's file and the system's reason for a module), and the interface in force
 * stays. When "auto" finds no operator it returns 0 with the reasons, and from then on every
 * dialog is cancelled (the reason goes to standard error with the first one and into each
 * dialog-closed event). */
PPDRIVER_API int32_t PPDRIVER_CALL PPDriverSetOperatorInterface(const char* choice);

/* The text of the most recent failure: of PPDriverSetOperatorInterface (cleared when it succeeds), of
 * a loader or setter that ran out of memory (cleared when that part is loaded again), or why
 * GenerateMachineCodeFile last stopped on a file error, on a program it could not create (its path,
 * what failed and the system's reason, or why the serial counter stopped it) or on exhausted memory. "" when there is none;
 * never NULL. The text stays valid until the next call of an export. */
PPDRIVER_API const char* PPDRIVER_CALL PPDriverLastError(void);

/* Sends every later event to `sink` with `context`; NULL stops the events. */
PPDRIVER_API void PPDRIVER_CALL PPDriverSetEventSink(PPDriverEventSink sink, void* context);

/* Creates the per-user key that holds the daily serial counter of the program names when it is
 * missing, as the host product's installer does: "Software\Grendavik\QuarnelixCommon\Default"
 * ("Software\Wow6432Node\..." for a 32-bit process on 64-bit Windows) of the current user; on
 * POSIX a folder of that path below $XDG_CONFIG_HOME (or ~/.config). The library itself only opens
 * this key and never creates it: without it every program name ends in 00 and no serial is kept.
 * Returns 1 when the key exists afterwards, 0 when it cannot be created. */
PPDRIVER_API int32_t PPDRIVER_CALL PPDriverCreateSerialKey(void);

#ifdef __cplusplus
}
#endif

#endif
