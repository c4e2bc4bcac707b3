/*
 * Makes the recorder the library's outcome sink for its lifetime: the constructor registers a
 * plain function with `this` as context, and that function appends a copy of each event to
 * `events`. The queries then read the list in arrival order.
 */
#include "support/OutcomeRecorder.h"

#include "ppdriver/OperatorApi.h"

namespace pp::test {

namespace {

void Record(const PPDriverEvent* e, void* context) {
  OutcomeRecorder::Event copy;
  copy.kind = e->kind;
  copy.value = e->value;
  copy.controlId = e->controlId;
  copy.text = e->text;
  copy.size = e->size;
  copy.run = e->run;
  copy.setupIndex = e->setupIndex;
  copy.firstStep = e->firstStep;
  copy.lastStep = e->lastStep;
  copy.step = e->step;
  copy.messageId = e->messageId;
  copy.steps = e->steps;
  copy.records = e->records;
  copy.systemError = e->systemError;
  copy.operatorInterface = e->operatorInterface;
  copy.path = e->path;
  copy.programName = e->programName;
  copy.partReference = e->partReference;
  copy.call = e->call;
  copy.reason = e->reason;
  // The context is the pointer the constructor registered, so the recorder has to stay at one
  // address while it lives.
  static_cast<OutcomeRecorder*>(context)->events.push_back(copy);
}

}  // namespace

OutcomeRecorder::OutcomeRecorder() { PPDriverSetOutcomeSink(&Record, this); }

// Clears the sink first, so no event is sent to a destroyed recorder.
OutcomeRecorder::~OutcomeRecorder() { PPDriverSetOutcomeSink(nullptr, nullptr); }

std::vector<OutcomeRecorder::Event> OutcomeRecorder::OfKind(int32_t kind) const {
  std::vector<Event> found;
  for (const Event& e : events)
    if (e.kind == kind) found.push_back(e);
  return found;
}

std::vector<int32_t> OutcomeRecorder::Kinds() const {
  std::vector<int32_t> kinds;
  for (const Event& e : events) kinds.push_back(e.kind);
  return kinds;
}

}  // namespace pp::test
