// The C interface (ppdriver_c.h) driven by random call sequences with random
// arguments: null handles and pointers, sizes of every kind, records whose
// fields are random bytes or defaults with a few fields changed, texts of
// random bytes, job files of random bytes, and now and then a generation.
// Whatever comes, every call returns a status of the header, leaves an error
// message exactly when it fails (one line), adds a record whole or not at
// all, hands back a result exactly when the generation ran, and writes
// programs only where the job's part file is.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "capi/JobFileReader.h"
#include "jobfile/JobFileModule.h"
#include "ppdriver/ppdriver_c.h"

using pp::fuzz::Check;
namespace fs = std::filesystem;

namespace {

// The input as a stream of choices; zeros once it is used up.
class Choices {
 public:
  Choices(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  bool Done() const { return m_at >= m_size; }
  uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
  // Takes four input bytes whatever `n` is, except that 0 gives 0 and takes none. The bytes 00 00
  // 00 07 with `n` 4 give 3; the result stays below `n`, so callers add 1 to reach the bound
  // itself.
  uint32_t Below(uint32_t n) { return n == 0 ? 0 : Word() % n; }
  // First byte highest. When the input ends inside a word the rest counts as zeros: a single last
  // byte 01 gives 0x01000000.
  uint32_t Word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = (w << 8) | Byte();
    return w;
  }
  void Bytes(void* to, size_t size) {
    auto* out = static_cast<uint8_t*>(to);
    for (size_t i = 0; i < size; ++i) out[i] = Byte();
  }
  // A text of up to `most` bytes of the input (any bytes but 0).
  std::string Text(uint32_t most = 40) {
    std::string text;
    // The length is drawn first, and a zero byte uses up one of it without being stored. The text
    // can therefore be shorter than drawn, and c_str() shows the whole of it.
    for (uint32_t n = Below(most + 1); n > 0; --n) {
      const uint8_t b = Byte();
      if (b != 0) text += static_cast<char>(b);
    }
    return text;
  }

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

// Where each field of the structs lies, from the header's own list.
struct FieldPlace {
  // Spelled as in the header, since the macro below turns its arguments into text; MakeRecord
  // finds a record's fields by comparing this name.
  const char* type;
  const char* name;
  size_t offset;
  size_t size;
};
// The null pointer is only an operand of sizeof, which does not evaluate it. The comma at the end
// lets the header's list expand straight into the array.
#define PPDRIVER_FUZZ_FIELD(type, field, offset) \
  {#type, #field, offsetof(type, field), sizeof(static_cast<type*>(nullptr)->field)},
const FieldPlace kFields[] = {PPDRIVER_C_FIELDS(PPDRIVER_FUZZ_FIELD)};

// The texts of each record (pointers, which random bytes must not fill).
bool IsText(const std::string& type, const std::string& field) {
  // A pointer field absent from this list would be handled as a number and could receive random
  // bytes as its address. A listed one is handled as an array of pointers, of one element or more.
  static const char* const kTexts[] = {
      "PPDriverStep.SetUpName", "PPDriverStep.ToolID", "PPDriverStep.AuxFunc", "PPDriverTool.ToolName",
      "PPDriverTool.ToolType", "PPDriverTool.Category", "PPDriverTool.reserved", "PPDriverSetup.SetupName",
      "PPDriverSetup.MachineModel", "PPDriverSetup.UserMachineName", "PPDriverSetup.reserved",
      "PPDriverMachine.UserMachineName", "PPDriverMachine.MachineName", "PPDriverMachine.CtrlSystem",
      "PPDriverMachine.FingerType", "PPDriverMachine.ProtocolBoard", "PPDriverMachine.reserved",
      "PPDriverBackGauge.ControlSystem", "PPDriverBackGauge.FingerType"};
  const std::string name = type + "." + field;
  for (const char* text : kTexts) {
    if (name == text) return true;
  }
  return false;
}

// The texts a record may point to while it is handed over; a deque, whose
// elements stay where they are as it grows.
struct TextPool {
  std::deque<std::string> texts;
  // A quarter of the draws give no text and half give one of two fixed names, so that separate
  // records can carry equal names. A random text stays valid as long as the pool does.
  const char* Next(Choices& in) {
    switch (in.Below(4)) {
      case 0: return nullptr;
      case 1: return "P1";
      case 2: return "M";
      default: texts.push_back(in.Text()); return texts.back().c_str();
    }
  }
};

// A record of type `type` for the interface: its defaults with a few fields
// changed, or every number random; texts from the pool; a size of any kind.
template <class Record>
void MakeRecord(Choices& in, const char* type, TextPool& pool, Record* record) {
  record->size = sizeof(Record);
  // One record in four is wholly random; the others keep what the caller put in, apart from their
  // texts and up to three changes.
  const bool random = in.Below(4) == 0;
  std::vector<const FieldPlace*> fields;
  for (const FieldPlace& f : kFields) {
    // `size` is left out, so that neither random bytes nor a change touches it; the switch at the
    // end alone decides it.
    if (std::strcmp(f.type, type) == 0 && std::strcmp(f.name, "size") != 0) fields.push_back(&f);
  }
  auto* bytes = reinterpret_cast<uint8_t*>(record);
  for (const FieldPlace* f : fields) {
    if (IsText(type, f->name)) {
      for (size_t at = 0; at < f->size; at += sizeof(const char*)) {
        // Outside the random case this clears the texts, those set by the defaults included; the
        // changes below may then set some again.
        const char* text = random ? pool.Next(in) : nullptr;
        std::memcpy(bytes + f->offset + at, &text, sizeof text);
      }
    } else if (random && f->size <= 64) {
      // A number field of more than 64 bytes keeps what it held, so a long array does not use up
      // the input.
      in.Bytes(bytes + f->offset, f->size);
    }
  }
  for (uint32_t changes = random ? 0 : in.Below(4); changes > 0 && !fields.empty(); --changes) {
    const FieldPlace* f = fields[in.Below(static_cast<uint32_t>(fields.size()))];
    if (IsText(type, f->name)) {
      const char* text = pool.Next(in);
      // Picks one element of a pointer array: with 8-byte pointers, a field of 24 bytes holds
      // three, and the draw gives offset 0, 8 or 16.
      std::memcpy(bytes + f->offset + sizeof(const char*) * in.Below(static_cast<uint32_t>(f->size / sizeof text)),
                  &text, sizeof text);
      continue;
    }
    // Drawn for each number field changed, but used only when a single byte is replaced; the
    // special values go to the start of the field.
    const size_t at = f->offset + in.Below(static_cast<uint32_t>(f->size));
    static const double kSpecial[] = {0, 1, -1, 0.5, 2, 1e6, 4e4, -3e4, NAN, INFINITY, 1e300};
    const double special = kSpecial[in.Below(sizeof kSpecial / sizeof kSpecial[0])];
    // The test looks at the size alone, not the type. A 4-byte field fails it without drawing a
    // choice and goes on to the float test.
    if (f->size % sizeof(double) == 0 && in.Below(2) == 0) {
      std::memcpy(bytes + f->offset, &special, sizeof special);
    } else if (f->size % sizeof(float) == 0 && in.Below(2) == 0) {
      const float single = static_cast<float>(special);
      // An integer of four bytes can land here too and then takes the float's bit pattern: 1
      // becomes 0x3F800000, which reads as 1065353216.
      std::memcpy(bytes + f->offset, &single, sizeof single);
    } else {
      bytes[at] = in.Byte();
    }
  }
  // Draws 3 to 7 keep the true size set at the top, so five records in eight are judged by their
  // contents and not by their size.
  switch (in.Below(8)) {
    case 0: record->size = in.Word(); break;                        // anything
    case 1: record->size = 8; break;                                // too small
    case 2: record->size = static_cast<uint32_t>(sizeof(Record) - 1); break;  // one byte short
    default: break;
  }
}

// A call's status is one of the header's, and the message says why exactly
// when it failed, on one line.
void CheckStatus(PPDriverStatus status) {
  Check(status >= PPDRIVER_OK && status <= PPDRIVER_ERROR_INTERNAL, "a status of the header");
  // Success has to leave the message empty, so the message belongs to the latest call. Each status
  // must be checked before the next call into the interface.
  const std::string message = PPDriverErrorMessage();
  Check((status == PPDRIVER_OK) == message.empty(), "a message exactly when the call fails", message);
  Check(message.find('\n') == std::string::npos, "the message is one line", message);
}

int32_t Count(PPDriverJob* job, int32_t kind) {
  int32_t count = -1;
  const PPDriverStatus status = PPDriverJobCount(job, kind, &count);
  CheckStatus(status);
  // A null handle counts as empty, which lets AddRecord compare counts before and after without a
  // case of its own.
  return job == nullptr ? 0 : count;
}

// `type`, `kind`, `add` and `get` must all belong to `Record`. `type` is matched as text: a name
// that is not in the header's list would find no fields, and only the size would vary.
template <class Record>
void AddRecord(Choices& in, PPDriverJob* job, const char* type, int32_t kind,
               PPDriverStatus (*add)(PPDriverJob*, const Record*), PPDriverStatus (*get)(PPDriverJob*, int32_t, Record*)) {
  TextPool pool;
  auto record = std::make_unique<Record>();
  // One record in three starts from these zeros instead of the defaults. Clearing the whole struct
  // also gives the padding and the fields nobody sets a known value.
  std::memset(static_cast<void*>(record.get()), 0, sizeof(Record));
  record->size = sizeof(Record);
  if (in.Below(3) != 0) {
    // Each defaults function takes its own struct, so the branches for other types have to be
    // dropped at compile time or the template would not compile.
    if constexpr (std::is_same_v<Record, PPDriverStep>) PPDriverStepDefaults(record.get());
    if constexpr (std::is_same_v<Record, PPDriverTool>) PPDriverToolDefaults(record.get());
    if constexpr (std::is_same_v<Record, PPDriverSetup>) PPDriverSetupDefaults(record.get());
    if constexpr (std::is_same_v<Record, PPDriverMachine>) PPDriverMachineDefaults(record.get());
    if constexpr (std::is_same_v<Record, PPDriverBackGauge>) PPDriverBackGaugeDefaults(record.get());
  }
  MakeRecord(in, type, pool, record.get());
  const int32_t before = Count(job, kind);
  // The handle and the record are each replaced by null once in sixteen, while the counts are
  // still taken on the real job. With 3 records before, success needs 4 after and a refusal needs
  // 3, so success reported for a null handle on an existing job is caught.
  const PPDriverStatus status = add(in.Below(16) == 0 ? nullptr : job, in.Below(16) == 0 ? nullptr : record.get());
  CheckStatus(status);
  const int32_t after = Count(job, kind);
  Check(after == before + (status == PPDRIVER_OK ? 1 : 0), "a record is added whole or not at all");
  if (after > 0) {
    auto back = std::make_unique<Record>();
    back->size = sizeof(Record);
    // The index runs from 0 to `after`, one past the last record: with two records it is 0, 1 or
    // 2. For the index past the end only the rules of CheckStatus are tested.
    CheckStatus(get(job, static_cast<int32_t>(in.Below(static_cast<uint32_t>(after) + 1)), back.get()));
  }
}

std::string Out() { return pp::fuzz::ScratchFolder() + "/capi-out"; }

// `job` may be null: reading the paths then fails, the redirection is skipped, and the generation
// itself must report the error and give no result.
void Generate(Choices& in, PPDriverJob* job) {
  pp::fuzz::MakeFolder(Out());
  // Programs left by an earlier input of the same process are removed first.
  pp::fuzz::EmptyFolder(Out());
  // Whatever the job names, its programs go to the scratch folder.
  const char* paths[3] = {};
  if (PPDriverJobGetPaths(job, &paths[0], &paths[1], &paths[2]) == PPDRIVER_OK) {
    const std::string name = fs::path(paths[0]).filename().string();
    // Only the last part of the job's path is kept, so "/a/b/x.kvt" becomes x.kvt in the scratch
    // folder. An empty name or one above 100 bytes is replaced.
    const std::string part = Out() + "/" + (name.empty() || name.size() > 100 ? "part.kvt" : name);
    // The pointers came from the job that PPDriverJobSetPaths is about to change, so the texts are
    // copied before that call.
    const std::string tables = paths[1], names = paths[2];
    // Without the new path the programs could land outside the scratch folder, so nothing is
    // generated.
    if (PPDriverJobSetPaths(job, part.c_str(), tables.c_str(), names.c_str()) != PPDRIVER_OK) return;
  }
  PPDriverGenerateOptions options{};
  options.size = sizeof options;
  options.flags = in.Below(2) == 0 ? PPDRIVER_GENERATE_MESSAGES_TO_HOST : 0u;
  // Without a capture the lambda converts to a plain C function pointer. It reads the outcome from
  // inside the callback, while the generation is still running.
  options.onOutcome = [](const PPDriverResult* result, int32_t index, void*) {
    PPDriverOutcome outcome{};
    outcome.size = sizeof outcome;
    Check(PPDriverResultGet(result, index, &outcome) == PPDRIVER_OK, "the callback's outcome can be read");
  };
  PPDriverResult* result = nullptr;
  const PPDriverStatus status = PPDriverJobGenerate(job, in.Below(4) == 0 ? nullptr : &options, &result);
  CheckStatus(status);
  // A generation that ran and failed hands back a result as well, so the outcomes below are
  // checked for it too and it has to be destroyed.
  Check((result != nullptr) == (status == PPDRIVER_OK || status == PPDRIVER_ERROR_GENERATION),
        "a result exactly when the generation ran");
  if (result == nullptr) return;
  int32_t count = 0;
  CheckStatus(PPDriverResultCount(result, &count));
  for (int32_t i = 0; i < count; ++i) {
    PPDriverOutcome outcome{};
    outcome.size = sizeof outcome;
    CheckStatus(PPDriverResultGet(result, i, &outcome));
    Check(outcome.kind >= PPDRIVER_OUTCOME_MESSAGE && outcome.kind <= PPDRIVER_OUTCOME_FAILURE, "an outcome kind");
    Check(outcome.text != nullptr && outcome.path != nullptr, "texts are never NULL");
    if (outcome.kind == PPDRIVER_OUTCOME_PROGRAM)
      Check(fs::path(outcome.path).parent_path() == fs::path(Out()), "programs go where the part file is",
            outcome.path);
  }
  PPDriverOutcome small{};
  small.size = 8;
  // The same status is expected when the result holds no outcome at all and index 0 does not
  // exist.
  Check(PPDriverResultGet(result, 0, &small) == PPDRIVER_ERROR_ARGUMENT, "a small outcome size is refused");
  const char* partFile = nullptr;
  CheckStatus(PPDriverResultPartFile(result, &partFile));
  PPDriverResultDestroy(result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pp::fuzz::UseQuietPlatform();
  // The static's initializer registers the reader once per process, ahead of the first
  // PPDriverJobLoadFile; the comma expression only supplies a value to store.
  static const bool reader = (pp::capi::SetBuiltInJobFileReader(&PPDriverReadJobFile), true);
  (void)reader;
  const std::string tables = std::string(PPDRIVER_SOURCE_DIR) + "/examples/tables";
  const std::string partFile = Out() + "/part.kvt";
  Choices in(data, size);
  // Two slots let calls on different jobs interleave. A slot is null until a create or a load
  // fills it, so the other calls meet null handles as well.
  PPDriverJob* jobs[2] = {nullptr, nullptr};
  bool generated = false;
  // The input's end is noticed only between calls; a call already begun finishes on zeros.
  for (int calls = 0; calls < 64 && !in.Done(); ++calls) {
    // A reference, because create and load replace the handle in the slot itself.
    PPDriverJob*& job = jobs[in.Below(2)];
    switch (in.Below(16)) {
      case 0:
        PPDriverJobDestroy(job);
        // The create call below may get no place to store a handle, and then the slot must not
        // keep the destroyed one, which would be destroyed again later.
        job = nullptr;
        CheckStatus(PPDriverJobCreate(in.Below(16) == 0 ? nullptr : &job));
        break;
      case 1:
        // Gives -1 to 2, so a negative unit is among the values tried.
        CheckStatus(PPDriverJobSetUnit(job, static_cast<int32_t>(in.Below(4)) - 1));
        break;
      case 2: {
        float thickness = 0;
        in.Bytes(&thickness, sizeof thickness);
        if (in.Below(2) == 0) thickness = 2.0f;
        CheckStatus(PPDriverJobSetMaterialByCode(job, thickness, 40, static_cast<int32_t>(in.Below(10))));
        break;
      }
      case 3: {
        const char* const names[] = {"Aluminium", "Stainless Steel", "stainless steel", nullptr};
        // Drawn before the choice and used for pick 4 only; it has to live until the call returns.
        // Pick 3 passes null.
        const std::string text = in.Text();
        const uint32_t pick = in.Below(5);
        CheckStatus(PPDriverJobSetMaterialByName(job, 2.0f, 40, pick < 4 ? names[pick] : text.c_str()));
        break;
      }
      case 4: {
        const std::string text = in.Text();
        // One time in eight the part file is a random text that could name a place anywhere, which
        // is why Generate moves it before programs are written.
        const char* part = in.Below(8) == 0 ? text.c_str() : partFile.c_str();
        CheckStatus(PPDriverJobSetPaths(job, in.Below(16) == 0 ? nullptr : part, in.Below(2) == 0 ? tables.c_str() : "",
                                        in.Below(4) == 0 ? text.c_str() : nullptr));
        break;
      }
      case 5:
      // Two of the sixteen draws add a step, twice the share of each other record.
      case 6:
        AddRecord<PPDriverStep>(in, job, "PPDriverStep", PPDRIVER_RECORD_STEP, PPDriverJobAddStep, PPDriverJobGetStep);
        break;
      case 7:
        AddRecord<PPDriverTool>(in, job, "PPDriverTool", PPDRIVER_RECORD_TOOL, PPDriverJobAddTool, PPDriverJobGetTool);
        break;
      case 8:
        AddRecord<PPDriverSetup>(in, job, "PPDriverSetup", PPDRIVER_RECORD_SETUP, PPDriverJobAddSetup,
                                 PPDriverJobGetSetup);
        break;
      case 9:
        AddRecord<PPDriverMachine>(in, job, "PPDriverMachine", PPDRIVER_RECORD_MACHINE, PPDriverJobAddMachine,
                                   PPDriverJobGetMachine);
        break;
      case 10:
        AddRecord<PPDriverBackGauge>(in, job, "PPDriverBackGauge", PPDRIVER_RECORD_BACK_GAUGE,
                                     PPDriverJobAddBackGauge, PPDriverJobGetBackGauge);
        break;
      case 11: {
        int32_t runs = -1;
        CheckStatus(PPDriverJobRunCount(job, &runs));
        PPDriverRun run{};
        run.size = in.Below(2) == 0 ? static_cast<uint32_t>(sizeof run) : in.Word();
        // The index runs from -1 to 2 whatever `runs` says, so it can lie outside the job's runs.
        CheckStatus(PPDriverJobGetRun(job, static_cast<int32_t>(in.Below(4)) - 1, &run));
        const char* texts[3] = {};
        float thickness = 0;
        int32_t code = 0;
        CheckStatus(PPDriverJobGetPaths(job, &texts[0], &texts[1], &texts[2]));
        CheckStatus(PPDriverJobGetMaterial(job, &thickness, nullptr, &code, &texts[0]));
        break;
      }
      case 12: {
        // A job file of input bytes; a failed load leaves no job.
        const std::string path = pp::fuzz::ScratchFolder() + "/capi-job.json";
        const std::string text = in.Text(400);
        pp::fuzz::WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
        PPDriverJobDestroy(job);
        // A non-null address that is no job. If a failed load left it in place, the check below
        // would abort before the slot could be used as a handle.
        job = reinterpret_cast<PPDriverJob*>(&jobs);  // must be replaced
        const PPDriverStatus status = PPDriverJobLoadFile(path.c_str(), &job);
        CheckStatus(status);
        Check((status == PPDRIVER_OK) == (job != nullptr), "a job exactly when its file was read");
        break;
      }
      case 13:
        // One generation per input at most, of a small job.
        if (!generated && (job == nullptr || Count(job, PPDRIVER_RECORD_STEP) <= 64)) {
          generated = true;
          Generate(in, job);
        }
        break;
      case 14: {
        const char* name = nullptr;
        CheckStatus(PPDriverOperatorInterfaceName(in.Below(8) == 0 ? nullptr : &name));
        break;
      }
      default: {
        PPDriverStep step{};
        step.size = in.Below(2) == 0 ? static_cast<uint32_t>(sizeof step) : in.Word() % 512;
        CheckStatus(PPDriverStepDefaults(&step));
        break;
      }
    }
  }
  // Each slot holds null or a job that this function owns, as create and load put nothing else
  // there for good.
  for (PPDriverJob* job : jobs) PPDriverJobDestroy(job);
  return 0;
}
