// How much a job may hold and how large its values may be, alike for a job
// file and for a job built through the C interface. The counts keep a job
// from exhausting memory (a machine record is about 100 kB, so a short file
// of many empty machines would otherwise allocate gigabytes); the value
// limits keep the setters' and the program writer's whole-number
// conversions within their range.
#ifndef PPDRIVER_JOB_JOBLIMITS_H
#define PPDRIVER_JOB_JOBLIMITS_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace pp {

constexpr size_t kMostSteps = 100000;
constexpr size_t kMostTools = 10000;
constexpr size_t kMostSetups = 10000;
constexpr size_t kMostMachines = 256;
constexpr size_t kMostBackGauges = 1000;

// A program holds a run's steps and one default step in a 16-bit count.
constexpr int32_t kMostStepsPerRun = 32766;

// Lengths in millimetres: 16-bit fields, lengths cut to a few decimals in 32
// bits, back-gauge values, and values the writer cuts to 32-bit whole numbers.
constexpr double kShortLimit = 32767;
constexpr double kLengthLimit = 1e6;
constexpr double kGaugeLimit = 1e5;
constexpr double kWholeLimit = 2e9;

// A step names up to six tools, each a text of at most 31 characters.
constexpr int kToolSlots = 6;
constexpr size_t kToolNameLength = 31;

// The most of a tool-name conversion file the library reads; a larger one it
// takes for one that cannot be opened (dialog/ToolNameConversion.cpp).
constexpr size_t kLargestToolNameFile = size_t{4} << 20;

// The factor of inch values.
constexpr double kMillimetresPerInch = 25.4;

// The part file path is handed back in a buffer of this size, with its
// terminator (GenerateMachineCodeFile).
constexpr size_t kPartFileBufferSize = 260;

// Why a length `given` in the job's unit (1 inch) lies beyond `limitMm`
// millimetres either way, or "" when it does not: "2000 inch (50800 mm) is
// outside the field's range of -32767..32767 mm".
std::string LengthOutsideRange(double given, int32_t unit, double limitMm);

}  // namespace pp

#endif
