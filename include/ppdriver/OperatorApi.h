/* Operator interface and events, for the host program.
 *
 * Plain C: a host written in C or C++ chooses how the library talks to the
 * operator (message boxes, the program creation dialog, the folder browser)
 * and receives an event for each message box, each closed dialog and each
 * program file written, and, through the outcome sink, what a generation
 * comes to as data. All functions are called on the host's thread, like
 * every other export; none of them throws.
 */
#ifndef PPDRIVER_OPERATORAPI_H
#define PPDRIVER_OPERATORAPI_H

#include <stdint.h>

#include "Export.h"
/* The failures of PPDriverSetOperatorInterface are read with PPDriverLastError; hosts written before
 * the serial key had a header of its own find it here too. */
#include "LastError.h"
#include "SerialKey.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Event kinds (PPDriverEvent.kind). A sink registered with PPDriverSetEventSink receives the first
 * three; a sink registered with PPDriverSetOutcomeSink receives every kind, in one order. */
/* A message box was shown: text = its text, value = its style (0 plain, 0x10 stop icon). */
#define PPDRIVER_EVENT_MESSAGE_BOX 1
/* A modal dialog closed: value = its result (1 confirmed, 2 cancelled, -1 could not be shown).
 * When the operator interface had to give the dialog up (a check failed in headless mode, an
 * operator script could not be carried out, no operator interface could be used), text says why and controlId names the control
 * concerned (0 when none); otherwise text is empty and controlId 0. */
#define PPDRIVER_EVENT_DIALOG_CLOSED 2
/* A program file was written and closed: text = its path. Through the outcome sink also: run, path,
 * programName and partReference (as the header holds them, without the padding), steps (the run's
 * bend steps) and records (the file's step records: steps + 1). */
#define PPDRIVER_EVENT_PROGRAM_WRITTEN 3

/* The outcome kinds, only for a sink registered with PPDriverSetOutcomeSink. */
/* The result of a run is known, before its program is written: value = PPDRIVER_RUN_...; run,
 * setupIndex, firstStep and lastStep say which run; operatorInterface names the interface in force
 * ("headless", "script", "tty", "gui", "win32", or "none" when there is nobody to ask). For a
 * refused run, text says why and controlId names the control concerned (0 for none); otherwise text
 * is "" and controlId 0. Sent once for every run the generation reaches. */
#define PPDRIVER_EVENT_RUN 4
/* The bend-data calculation of a step left a remark that the operator was shown (one event per line
 * of the step's message box): run, step (its NumberInSquence), messageId (the text's number, e.g.
 * 51020) and text (that line's text, e.g. "The calculated force is greater than machine maximum
 * tonnage"). */
#define PPDRIVER_EVENT_STEP_WARNING 5
/* A computed step whose ram depth or force could not be calculated: the program holds 0 for the
 * ram depth (Y1, Y2) and, where value is 0, for the force as well; value = 1 when the force was
 * calculated (without the machine's and tools' limits). run, step (its NumberInSquence), messageId
 * and text say why: 51015 "The material is not supported.", 51025 to 51027 (a die V width, bend
 * length or machine maximum tonnage of 0), 51029 (no valid numbers), 51033 (a thickness of 0) or
 * 51034 (a bend angle outside 20 to 180 degrees). The last two are never shown in a message box.
 * Follows the step's warnings, if any. */
#define PPDRIVER_EVENT_STEP_WITHOUT_BEND_DATA 6
/* The generation stopped on a failure; GenerateMachineCodeFile returns false. messageId is the number
 * of the text that names the cause (51006 the file cannot be created, 51030 no setup, 51032 too many
 * steps, 51035 a control type that writes no programs, 51040 and 51041 the serial counter, 51043 a
 * program in place but not known to survive a power loss) or 51010 when the cause has none of its
 * own (another file failure, exhausted memory, a job not loaded whole); text says what failed, as
 * PPDriverLastError does. For a file: path, call (what failed: "create", "set length", "seek",
 * "write", "fsync", "link", "rename", "fsync of its folder", "close", ...), reason (the system's
 * reason) and systemError (the system's error number: errno, or GetLastError on Windows; 0 when
 * none); value = 1 when the program file is in place nevertheless (complete, but not known to
 * survive a power loss), else 0. run is -1 for a failure before the first run. */
#define PPDRIVER_EVENT_FAILURE 7

/* Results of a run (PPDRIVER_EVENT_RUN's value). */
#define PPDRIVER_RUN_CONFIRMED 1 /* the operator confirmed its dialog (or headless did) */
#define PPDRIVER_RUN_CANCELLED 2 /* the operator cancelled its dialog */
#define PPDRIVER_RUN_REFUSED 3   /* its dialog was given up or could not be shown, or the run was refused
                                  * without one; text says why */

typedef struct PPDriverEvent {
  int32_t kind;      /* PPDRIVER_EVENT_... */
  int32_t value;     /* see the kind */
  int32_t controlId; /* see the kind; 0 when none */
  const char* text;  /* never NULL; valid only during the call of the sink */
  /* The fields below came later: every event carries them, 0 or "" where its kind gives none (with
   * run = -1 outside a run). Their texts are never NULL and valid only during the call. */
  int32_t size;        /* sizeof(PPDriverEvent) in the library that sends the event: a field lies
                        * beyond it only for a later library, and is to be read only when it fits */
  int32_t run;         /* the run the event belongs to, counted from 0 in this generation; -1 none */
  int32_t setupIndex;  /* RUN: the run's setup index (as CPPSetup::GetSetupIndex has it) */
  int32_t firstStep;   /* RUN: the position of the run's first step in the host's sequence, from 0 */
  int32_t lastStep;    /* RUN: the position of its last step */
  int32_t step;        /* STEP_...: the step's NumberInSquence */
  int32_t messageId;   /* STEP_..., FAILURE: the number of the library's text (see the kind) */
  int32_t steps;       /* PROGRAM_WRITTEN: the program's bend steps */
  int32_t records;     /* PROGRAM_WRITTEN: the program's step records (steps + 1) */
  int32_t systemError; /* FAILURE of a file: the system's error number; 0 when none */
  const char* operatorInterface; /* RUN: the name of the operator interface in force */
  const char* path;              /* PROGRAM_WRITTEN, FAILURE of a file: the file's path */
  const char* programName;       /* PROGRAM_WRITTEN */
  const char* partReference;     /* PROGRAM_WRITTEN */
  const char* call;              /* FAILURE of a file: what failed */
  const char* reason;            /* FAILURE of a file: the system's reason */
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

/* Sends every later event of the first three kinds to `sink` with `context`; NULL stops the events. */
PPDRIVER_API void PPDRIVER_CALL PPDriverSetEventSink(PPDriverEventSink sink, void* context);

/* Sends every later event, of every kind, to `sink` with `context`; NULL stops them. What a
 * generation comes to is then data, in this order, for each run it reaches:
 *   PPDRIVER_EVENT_RUN once its result is known (after its dialog closed, or when it is refused
 *     without a dialog);
 *   for a confirmed run, while its program is written, for each computed step: the step's message
 *     box (MESSAGE_BOX), one STEP_WARNING per line of it, then STEP_WITHOUT_BEND_DATA;
 *   PROGRAM_WRITTEN and the message box that says so; or a FAILURE and the message box that tells
 *     the operator, which end the generation (a FAILURE can also come before the first run: a job
 *     not loaded whole).
 * The message boxes and dialog-closed events come among them as they happen. Independent of
 * PPDriverSetEventSink: a host may register both, and each then receives its own kinds. */
PPDRIVER_API void PPDRIVER_CALL PPDriverSetOutcomeSink(PPDriverEventSink sink, void* context);

#ifdef __cplusplus
}
#endif

#endif
