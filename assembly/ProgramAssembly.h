// The program assembly: from plain inputs to the bytes of a program file, a
// 124-byte header and one 144-byte record per step, the bend data of each
// step calculated just before its record is encoded. It writes no file,
// shows no box and reaches for no global: the caller hands the bytes to the
// file layer and tells the operator and the host what the notes say.
//
// The program holds the run's bend steps and one more record, a step in its
// default state, so RecordCount() is the run's steps plus 1.
#ifndef PPDRIVER_ASSEMBLY_PROGRAMASSEMBLY_H
#define PPDRIVER_ASSEMBLY_PROGRAMASSEMBLY_H

#include <cstdint>
#include <memory>

#include "assembly/ProgramInputs.h"
#include "assembly/StepBendData.h"
#include "assembly/StepNotes.h"
#include "ppdriver/CArray.h"
#include "ppdriver/CPPStepInfo.h"

namespace pp::assembly {

class ProgramAssembly {
 public:
  // `inputs` must outlive the assembly. The bend data of the steps is
  // calculated only when `inputs.setup` is set.
  explicit ProgramAssembly(const ProgramInputs& inputs);
  ProgramAssembly(const ProgramAssembly&) = delete;
  ProgramAssembly& operator=(const ProgramAssembly&) = delete;

  const ProgramInputs& Inputs() const { return m_inputs; }
  int32_t RecordCount() const;

  // The header into the header::kSize bytes at `out`; the reserved bytes
  // keep what the buffer held.
  void EncodeHeader(uint8_t* out) const;

  // Record `index` (0 to RecordCount() - 1) into the record::kSize bytes at
  // `out`, the reserved bytes kept, and into `*notes` what the step's bend
  // data came to. The bend data is calculated for a step whose Mode is 0,
  // and never for the last record. Records are meant to be encoded in order,
  // each once: the engine and the tool index serve neighbouring steps best.
  void EncodeRecord(int32_t index, uint8_t* out, StepNotes* notes);

 private:
  const ProgramInputs& m_inputs;
  // The last record's step: zero bytes, then default-constructed, as the
  // growable array makes a new element (the fields its constructor leaves
  // unset read 0).
  CArray<CPPStepInfo> m_defaultStep;
  std::unique_ptr<StepBendData> m_bendData;
};

}  // namespace pp::assembly

#endif
