/*
 * Builds the bytes of a program from one set of inputs, into buffers the caller supplies. The
 * header is filled straight from the prepared values, while each record goes through step choice,
 * optional bend calculation, StepRecordOf and the encoder. The calculator is created once and
 * shared by the records, and exists only when there is a setup.
 */
#include "assembly/ProgramAssembly.h"

#include "assembly/StepRecordOf.h"
#include "platform/WholeNumber.h"
#include "progfile/ProgramFileLayout.h"
#include "progfile/ProgramHeader.h"
#include "progfile/StepRecord.h"

namespace pp::assembly {

namespace pf = pp::progfile;

ProgramAssembly::ProgramAssembly(const ProgramInputs& inputs) : m_inputs(inputs) {
  m_defaultStep.SetSize(1);
  if (inputs.setup != nullptr) m_bendData = std::make_unique<StepBendData>(inputs);
}

int32_t ProgramAssembly::RecordCount() const { return m_inputs.stepCount + 1; }

void ProgramAssembly::EncodeHeader(uint8_t* out) const {
  const HeaderValues& v = m_inputs.header;
  pf::ProgramHeader header;  // with the fixed values every file carries
  pf::SetTextField(&header.ProgramName, v.programName);
  pf::SetTextField(&header.PartReference, v.partReference);
  header.Thickness = v.thickness;
  pf::SetTextField(&header.MaterialName, v.materialName);
  // Half is added in double before the conversion to a whole number: 40.6 is passed on as 41.1.
  header.HardnessValue = WholeLow16(static_cast<double>(v.tensile) + 0.5);
  pf::SetTextField(&header.ConvPunchName, v.convPunchName);
  pf::SetTextField(&header.ConvDieName, v.convDieName);
  pf::SetTextField(&header.ConvHolderName, v.convHolderName);
  pf::SetTextField(&header.ConvSpacerName, v.convSpacerName);
  // The field is an int16_t, so 32,766 steps plus the closing record, 32,767, is the most it can
  // hold.
  header.StepCount = static_cast<int16_t>(RecordCount());
  header.Year = v.year;
  header.Month = v.month;
  header.Day = v.day;
  header.MaterialNumber = v.materialNumber;
  header.PunchRev = v.punchRev;
  header.HolderRev = v.holderRev;
  header.DieRev = v.dieRev;
  pf::EncodeHeader(header, out);
}

void ProgramAssembly::EncodeRecord(int32_t index, uint8_t* out, StepNotes* notes) {
  *notes = StepNotes();
  // An index at or past stepCount must not reach the steps array, so it selects the default step.
  const bool last = index >= m_inputs.stepCount;
  const CPPStepInfo& step = last ? m_defaultStep[0] : m_inputs.steps[index];
  BendResult result;
  const BendResult* calculated = nullptr;
  // When this is skipped, `calculated` stays null and the record keeps the step's own depth and
  // force.
  if (!last && step.GetMode() == 0 && m_bendData) {
    m_bendData->Calculate(step, &result, notes);
    calculated = &result;
  }
  pf::EncodeStepRecord(StepRecordOf(step, m_inputs.inch, calculated), out);
}

}  // namespace pp::assembly
