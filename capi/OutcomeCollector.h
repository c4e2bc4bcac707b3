// Turns the library's events (the outcome sink of platform/Events.h) into
// the outcomes of a generation for the C interface, in their order, and
// hands each to the host's callback as it comes.
//
// The events of the first kinds (message box, dialog closed, program
// written) and some of the outcome kinds name no run; the collector gives
// them the run in progress. A message box comes with no number of its text;
// the collector gives the two boxes a host most wants to tell apart theirs,
// from the order the library documents for its outcomes: a step's warning
// box comes while its run's program is written and is followed at once by
// one step warning per line (it is held until they are there, gets the
// step's number and IDS_STEP_NOTE, and is handed on with them in the result),
// and the box that follows a program's
// PROGRAM_WRITTEN says the program is created (IDS_PROGRAM_CREATED).
#ifndef PPDRIVER_CAPI_OUTCOMECOLLECTOR_H
#define PPDRIVER_CAPI_OUTCOMECOLLECTOR_H

#include <optional>
#include <vector>

#include "capi/ResultHandle.h"
#include "ppdriver/OperatorApi.h"

namespace pp::capi {

class OutcomeCollector {
 public:
  // Fills `result`; `leftToHost` marks every message box as one the host
  // shows (no operator interface showed it).
  OutcomeCollector(PPDriverResult* result, PPDriverOutcomeCallback callback, void* context, bool leftToHost)
      : m_result(result), m_callback(callback), m_context(context), m_leftToHost(leftToHost) {}

  void OnEvent(const PPDriverEvent& event);
  // Hands on what is held, at the end of the generation.
  void Finish();

  // The sink to register, with the collector as its context.
  static void PPDRIVER_CALL Sink(const PPDriverEvent* event, void* context);

 private:
  // Appends the outcomes to the result, then hands each to the callback.
  void Emit(Outcome outcome);
  void Emit(std::vector<Outcome> outcomes);
  void FlushHeld();

  PPDriverResult* m_result;
  PPDriverOutcomeCallback m_callback;
  void* m_context;
  bool m_leftToHost;
  int32_t m_run = -1;            // the run in progress, from its RUN outcome
  int32_t m_lastRun = -1;        // the last run that had one
  bool m_writing = false;        // its program is being written
  bool m_afterProgram = false;   // the last outcome was a program written
  std::optional<Outcome> m_box;  // a box held while its step's warnings come
  std::vector<Outcome> m_warnings;
};

}  // namespace pp::capi

#endif
