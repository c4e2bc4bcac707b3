/*
 * Forms an Event for each thing a generation comes to and passes it to Notify. Run, step and
 * failure events are built only when WantsOutcomes says so; the event of a written program is
 * formed without that check. Step events go through one helper, which loads the text by its
 * message number.
 */
#include "driver/Outcomes.h"

#include "benddata/BendStatus.h"
#include "platform/Events.h"
#include "platform/Platform.h"
#include "progfile/ProgramFileLayout.h"
#include "resources/StringTable.h"

namespace pp {

namespace {

// A step event of `kind` for the text numbered `messageId`.
void NotifyStepText(int32_t kind, int32_t stepNumber, uint32_t messageId, int32_t value) {
  Event event;
  event.kind = kind;
  event.value = value;
  event.step = stepNumber;
  event.messageId = static_cast<int32_t>(messageId);
  event.text.LoadString(messageId);
  Notify(event);
}

}  // namespace

void NotifyRun(const RunPlace& place, int32_t result, int32_t controlId, const CString& reason) {
  if (!WantsOutcomes()) return;
  Event event;
  event.kind = PPDRIVER_EVENT_RUN;
  event.value = result;
  event.controlId = controlId;
  event.text = reason;
  event.run = place.run;
  event.setupIndex = place.setupIndex;
  event.firstStep = place.firstStep;
  event.lastStep = place.lastStep;
  event.operatorInterface = GetOperatorInterface().Name();
  Notify(event);
}

void NotifyStep(const assembly::StepNotes& notes, int32_t stepNumber) {
  if (!WantsOutcomes()) return;
  // The calculation's status goes before the off-centre one, the same order as the lines of the
  // operator's message box.
  for (int32_t status : {notes.status, notes.offCentre}) {
    const uint32_t id = BendStatusMessageId(status);
    // A status that has no message number is passed over, since there is no text to send for it.
    if (status != kBendOk && id != 0) NotifyStepText(PPDRIVER_EVENT_STEP_WARNING, stepNumber, id, 0);
  }
  // Independent of the warnings above, so one step can send both kinds. The event's value is 1
  // when the force was calculated all the same, otherwise 0.
  if (notes.missing != kBendOk)
    NotifyStepText(PPDRIVER_EVENT_STEP_WITHOUT_BEND_DATA, stepNumber, BendStatusMessageId(notes.missing),
                   notes.forceCalculated ? 1 : 0);
}

void NotifyProgramWritten(const assembly::ProgramInputs& inputs, const CString& path) {
  Event event;
  event.kind = PPDRIVER_EVENT_PROGRAM_WRITTEN;
  event.text = path;
  event.path = path;
  // As the header holds them.
  event.programName = inputs.header.programName.Left(static_cast<int32_t>(progfile::header::kProgramNameWidth));
  event.partReference = inputs.header.partReference.Left(static_cast<int32_t>(progfile::header::kPartReferenceWidth));
  event.steps = inputs.stepCount;
  // The assembly appends a default step to the run's own, so 5 steps make 6 records.
  event.records = inputs.stepCount + 1;
  Notify(event);
}

void NotifyFailure(const Status& failure) {
  if (!WantsOutcomes()) return;
  Event event;
  event.kind = PPDRIVER_EVENT_FAILURE;
  // 1 marks a program that is in place but not known to survive a power loss.
  event.value = failure.InPlace() ? 1 : 0;
  event.text = failure.Text();
  // The number of the text the operator is shown for it when it has none of its own.
  uint32_t messageId = failure.MessageId();
  // ReportFailure picks the first line of its message box by the same InPlace test, so the two
  // choices must change together.
  if (messageId == 0)
    messageId = failure.InPlace() ? resources::IDS_PROGRAM_NOT_KNOWN_TO_LAST : resources::IDS_PROGRAM_FAILED;
  event.messageId = static_cast<int32_t>(messageId);
  event.path = failure.Path();
  event.call = failure.Call();
  event.reason = failure.Reason();
  event.systemError = failure.SystemError();
  Notify(event);
}

}  // namespace pp
