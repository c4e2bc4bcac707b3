/*
 * Copies each library event into an outcome, stores it in the result and tells the host's
 * callback. Sink finds the collector through its context pointer and calls OnEvent, which fills in
 * what the event left open from the run state kept between events. Only a message box that comes
 * while a program is being written takes a detour: it waits with the step warnings that follow it
 * until another event, or Finish, makes FlushHeld hand them on together.
 */
#include "capi/OutcomeCollector.h"

#include <cstddef>
#include <string>

#include "input/Latin1Text.h"
#include "resources/StringTable.h"

namespace pp::capi {

namespace {

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

// The event as an outcome: its fields as the event has them (only those
// within the size the sending library gave it).
Outcome OutcomeOf(const PPDriverEvent& event) {
  Outcome o;
  o.kind = event.kind;
  o.value = event.value;
  o.controlId = event.controlId;
  o.text = Text(event.text);
  // A sender with a shorter PPDriverEvent has no memory behind the later fields, so they are read
  // only if its size reaches the end of `reason`.
  if (event.size < static_cast<int32_t>(offsetof(PPDriverEvent, reason) + sizeof event.reason)) return o;
  o.run = event.run;
  o.setupIndex = event.setupIndex;
  o.firstStep = event.firstStep;
  o.lastStep = event.lastStep;
  o.step = event.step;
  o.messageId = event.messageId;
  o.steps = event.steps;
  o.records = event.records;
  o.systemError = event.systemError;
  o.operatorInterface = Text(event.operatorInterface);
  o.path = Text(event.path);
  o.programName = Latin1ToUtf8(Text(event.programName));
  o.partReference = Latin1ToUtf8(Text(event.partReference));
  o.call = Text(event.call);
  o.reason = Text(event.reason);
  return o;
}

}  // namespace

void PPDRIVER_CALL OutcomeCollector::Sink(const PPDriverEvent* event, void* context) {
  static_cast<OutcomeCollector*>(context)->OnEvent(*event);
}

void OutcomeCollector::OnEvent(const PPDriverEvent& event) {
  Outcome o = OutcomeOf(event);
  // With no box held, a warning takes the default branch below and goes out by itself.
  if (o.kind == PPDRIVER_OUTCOME_STEP_WARNING && m_box) {
    if (o.run < 0) o.run = m_run;
    m_warnings.push_back(std::move(o));
    return;
  }
  // Must come before the switch: the held box keeps its place ahead of this event, and
  // m_afterProgram is brought up to date.
  FlushHeld();
  switch (o.kind) {
    case PPDRIVER_OUTCOME_MESSAGE:
      o.leftToHost = m_leftToHost ? 1 : 0;
      if (o.run < 0) o.run = m_run;
      if (m_afterProgram && o.messageId == 0) o.messageId = resources::IDS_PROGRAM_CREATED;
      if (m_writing) {
        m_box = std::move(o);
        return;
      }
      break;
    case PPDRIVER_OUTCOME_DIALOG_CLOSED:
      // The dialog of the run whose RUN outcome comes next.
      if (o.run < 0) o.run = m_lastRun + 1;
      break;
    case PPDRIVER_OUTCOME_RUN:
      m_run = o.run;
      m_lastRun = o.run;
      m_writing = o.value == PPDRIVER_RUN_CONFIRMED;
      break;
    case PPDRIVER_OUTCOME_PROGRAM:
    case PPDRIVER_OUTCOME_FAILURE:
      if (o.run < 0) o.run = m_run;
      m_writing = false;
      break;
    default:
      if (o.run < 0) o.run = m_run;
      break;
  }
  Emit(std::move(o));
}

void OutcomeCollector::FlushHeld() {
  if (!m_box) return;
  Outcome box = std::move(*m_box);
  // Moving the box out leaves the optional engaged; only the reset ends the holding.
  m_box.reset();
  if (!m_warnings.empty() && box.messageId == 0) {
    box.messageId = resources::IDS_STEP_NOTE;
    box.step = m_warnings.front().step;
  }
  // The box and its warnings are all in the result before the host hears of
  // the box, so that it can tell what the box says from them.
  std::vector<Outcome> held;
  held.push_back(std::move(box));
  for (Outcome& warning : m_warnings) held.push_back(std::move(warning));
  m_warnings.clear();
  Emit(std::move(held));
}

void OutcomeCollector::Finish() { FlushHeld(); }

void OutcomeCollector::Emit(Outcome outcome) {
  std::vector<Outcome> one;
  one.push_back(std::move(outcome));
  Emit(std::move(one));
}

void OutcomeCollector::Emit(std::vector<Outcome> outcomes) {
  const size_t first = m_result->outcomes.size();
  for (Outcome& outcome : outcomes) {
    m_afterProgram = outcome.kind == PPDRIVER_OUTCOME_PROGRAM;
    m_result->outcomes.push_back(std::move(outcome));
  }
  if (m_callback == nullptr) return;
  // The host gets an index into the result, so the whole batch has to be stored before the first
  // call.
  for (size_t i = first; i < m_result->outcomes.size(); ++i) m_callback(m_result, static_cast<int32_t>(i), m_context);
}

}  // namespace pp::capi
