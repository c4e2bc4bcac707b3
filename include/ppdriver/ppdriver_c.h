/* ppdriver's C interface: a bending job handed over, generated and its outcomes read back as data, from C
 * or from any language that calls C (C#, Python, Delphi...). docs/c-api.md describes every function with
 * an example.
 *
 * Plain C99 (and C++): fixed-width types, plain structs, opaque handles, no callbacks needed and no
 * variable arguments. Every function returns a PPDriverStatus (but the ..._Destroy functions and
 * PPDriverErrorMessage) and never throws or aborts; on anything but PPDRIVER_OK, PPDriverErrorMessage()
 * says why, naming the argument, or the file, the place and the fault.
 *
 * Texts the host gives (record texts, the material name) are UTF-8; the library keeps them as its 8-bit
 * texts (Latin-1), so a character beyond U+00FF is refused (PPDRIVER_ERROR_TEXT), as is a text that is no
 * valid UTF-8. Paths are the file system's bytes and are passed on unchanged. A NULL text is the empty text.
 *
 * Records: each struct starts with its size. The host sets `size` to sizeof the struct as its header has it
 * before it hands the struct to a function; the library reads and writes only those first `size` bytes. A
 * later version of this header only ever appends fields, so a host built against an older header keeps
 * working: the fields it does not know keep their defaults. A size smaller than the first version's is
 * refused.
 *
 * Threads: the library holds one job database, one operator interface and one set of event sinks per
 * process, so PPDriverJobGenerate and PPDriverChooseOperatorInterface take turns: a call waits while another
 * thread's generation runs. Job and result handles may be used from any thread, each by one thread at a
 * time. The error message is kept per thread. The class interface (ppdriver.h) shares the job database: do
 * not call it while a generation runs.
 */
#ifndef PPDRIVER_PPDRIVER_C_H
#define PPDRIVER_PPDRIVER_C_H

#include <stddef.h>
#include <stdint.h>

#include "Export.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Status codes ---------------------------------------------------------------------------------- */

typedef int32_t PPDriverStatus;
#define PPDRIVER_OK 0
/* A NULL handle or pointer, a size smaller than the first version's, a value out of its range, or a call
 * the job does not allow now. */
#define PPDRIVER_ERROR_ARGUMENT 1
/* A text that is no valid UTF-8 or holds a character beyond U+00FF (or U+0000). */
#define PPDRIVER_ERROR_TEXT 2
/* The job has a fault: a job file that cannot be read or is wrong, or records that do not agree (a step
 * whose setup is missing, a tool name that names no tool, ...). */
#define PPDRIVER_ERROR_JOB 3
/* Something the call needs cannot be used here: the operator interface chosen, the job-file reader module,
 * the serial counter's key. */
#define PPDRIVER_ERROR_UNAVAILABLE 4
/* The generation stopped on a failure (a program that could not be created); its result holds what
 * happened up to there. */
#define PPDRIVER_ERROR_GENERATION 5
/* Memory ran out; nothing of the call is kept. */
#define PPDRIVER_ERROR_MEMORY 6
/* A failure inside the library that none of the above describes. */
#define PPDRIVER_ERROR_INTERNAL 7

/* Why the most recent call of this interface on the calling thread did not return PPDRIVER_OK: one line,
 * naming the function and the argument, or the file, the place and the fault. "" after a call that
 * returned PPDRIVER_OK. Never NULL; valid until the thread's next call of this interface. */
PPDRIVER_API const char* PPDRIVER_CALL PPDriverErrorMessage(void);

/* ---- The job --------------------------------------------------------------------------------------- */

/* A job: the length unit, the material, the three paths and the five kinds of records, as a host hands
 * them to the library. Opaque; made by PPDriverJobCreate or PPDriverJobLoadFile, released by
 * PPDriverJobDestroy. */
typedef struct PPDriverJob PPDriverJob;

/* Makes an empty job in *job: unit 0 (millimetre), material code 1 of thickness 0, empty paths, no
 * records. *job is NULL on failure. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobCreate(PPDriverJob** job);

/* Releases `job` and every text read from it. NULL is allowed. */
PPDRIVER_API void PPDRIVER_CALL PPDriverJobDestroy(PPDriverJob* job);

/* Reads the job file `path` (the JSON format of docs/job-file.md, as `ppdriver run` reads it; "-" reads
 * standard input) into a new job in *job. Relative paths of the file are taken relative to its folder.
 * Checks everything `ppdriver run` checks: on a fault, PPDRIVER_ERROR_JOB with the message `ppdriver run`
 * gives, "FILE: POINTER: WHAT" ("job.json: /steps/2/ToolID/0: ...") or "FILE:LINE:COLUMN: WHAT", and
 * *job NULL: nothing is half-loaded. PPDRIVER_ERROR_UNAVAILABLE when the job-file reader module
 * (ppdriver/libppdriver-jobfile.so beside the library) is not installed or cannot be loaded. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobLoadFile(const char* path, PPDriverJob** job);

/* The length unit of the job's lengths: 0 millimetre, 1 inch. The unit-converting fields of the steps are
 * converted with it when a step is added, so the unit is set before the first step; a job that has steps
 * keeps its unit (PPDRIVER_ERROR_ARGUMENT). */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobSetUnit(PPDriverJob* job, int32_t unit);

/* The material by its code (1 cold rolled steel, 3 aluminium, 5 stainless steel, 7 hot rolled steel; 2, 4,
 * 6 and 8 are known too), handed to SetMaterial_1, or by its name, handed to SetMaterial_2: "Aluminium",
 * "Hot Rolled Steel", "Cold Rolled Steel" or "Stainless Steel", compared exactly and case-sensitively as
 * the library does; any other name is refused (the library would take it for cold rolled steel) and the
 * message names the known one when only case or blanks differ. The thickness is in the job's unit and
 * more than 0; the library converts an inch job's thickness. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobSetMaterialByCode(PPDriverJob* job, float thickness,
                                                                        float tensile, int32_t code);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobSetMaterialByName(PPDriverJob* job, float thickness,
                                                                        float tensile, const char* name);

/* The part file path (the programs are written beside it and named after it), the folder of the material
 * table files f_1 ... f_4, and the tool-name conversion file; each may be NULL or "" for none, but the
 * part file path. The file system's bytes, taken as they are (a relative path is relative to the
 * process's current folder); a path of 260 bytes or more is refused, since the library hands the part
 * file path back in a buffer of that size. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobSetPaths(PPDriverJob* job, const char* partFile,
                                                               const char* tableFolder,
                                                               const char* toolNameFile);

/* ---- The records ----------------------------------------------------------------------------------- */

/* The kinds of records, for PPDriverJobCount. */
#define PPDRIVER_RECORD_STEP 1
#define PPDRIVER_RECORD_TOOL 2
#define PPDRIVER_RECORD_SETUP 3
#define PPDRIVER_RECORD_MACHINE 4
#define PPDRIVER_RECORD_BACK_GAUGE 5

/* The five records. Each field is the field of the same name of the class of ppdriver.h (CPPStepInfo,
 * CPPTool, CPPSetup, CPPMachine, CPPBGauge; the class headers say what each means), and is set through the
 * class's own setter, in the class's field order, when the record is added. The fields are grouped by
 * their width (8-byte numbers, texts, 4-byte, 2-byte, 1-byte), so that no compiler pads between them;
 * within a group they keep the class's order. Flags (the class's bool fields) are 0 or 1. Texts are UTF-8,
 * NULL for the empty text; when a record is read back (PPDriverJobGet...), they point into the job and
 * stay valid until the next call with that job. */

/* A bend step (CPPStepInfo). StepValue, BendLength, ODC, RetractStroke, Offset and BendingSpeed are in the
 * job's unit and go through the unit-converting setters with it; NaN in any of them keeps the record's
 * default (ODC 251 mm, BendingSpeed 8, the others 0), which is what PPDriverStepDefaults puts in ODC and
 * BendingSpeed. Read back, they hold what the record stores: millimetres, whole numbers where the record
 * keeps one. The back-gauge values XX, YY and ZZ are in the job's unit; every other length in millimetres.
 * The ToolID texts are at most 31 characters each (slot 0 the punch, 1 the die, 2 the die holder, 4 the
 * spacer). BendInnerRadius has no setter and is not here. */
typedef struct PPDriverStep {
  uint32_t size;
  int32_t NumberInSquence;
  double XX[4];
  double YY[4];
  double ZZ[4];
  double MaterialVPos;
  double BendingSpeed;
  const char* SetUpName;
  const char* ToolID[6];
  const char* AuxFunc;
  int32_t SetupIndex;
  int32_t BendType;
  int32_t ControlType;
  float StepValue;
  float BendLength;
  float BendAngle;
  float Y1;
  float Y2;
  float BendDeduction;
  float TonnageValue;
  float ODC;
  float RetractStroke;
  float Offset;
  int32_t RayID[6];
  float PinchPointValue;
  float DwellBG;
  float DwellEndBend;
  float Y1Compen;
  float Y2Compen;
  float X1Compen;
  float X2Compen;
  float R1Compen;
  float R2Compen;
  float Z1Compen;
  float Z2Compen;
  float AngleCompen;
  float FlangeLength;
  int16_t CycleNo;
  int16_t CoiningFlag;
  int16_t Mode;
  int16_t FlagAutoCompen;
  int16_t BGRetractFlag;
  int16_t ReturnSpeed;
  int16_t BendNoBGPos;
  int16_t FlagSheetMove;
  int16_t SequenceOrder;
  uint8_t ToolReverse[6];
} PPDriverStep;

/* A tool (CPPTool). */
typedef struct PPDriverTool {
  uint32_t size;
  int32_t NumProfilePoint;
  double Profile[64][2];
  double TipPoint[2];
  double PrmyAttachPoint[2];
  double SlaveAttachPoint[2];
  double ToolHeight;
  double ToolRealHeight;
  double ToolWidth;
  double Edge2ForceLine;
  double VWidth;
  double Angle;
  double Radius;
  double XAttachOffset;
  double StepHeight;
  double MaxThickness;
  double MinThickness;
  double FollowAngle;
  double BackAngle;
  double FrontOffset;
  double BgEdgeMoveIn;
  double MidPointOffset;
  double SecondFollowAngle;
  double TipRadius;
  double TipOffset;
  double VOffset;
  double TipHeightOffset;
  double TipAngle;
  double VAngle;
  const char* ToolName;
  const char* ToolType;
  const char* Category;
  const char* reserved; /* NULL */
  int32_t SmallorLarger;
  int32_t Flag4Die;
  int32_t FollowType;
  int32_t Sectional;
  float PunchResistance;
  float DieResistance;
  uint8_t Reverse;
  uint8_t padding[7]; /* 0 */
} PPDriverTool;

/* A setup (CPPSetup). */
typedef struct PPDriverSetup {
  uint32_t size;
  int32_t ControlType;
  const char* SetupName;
  const char* MachineModel;
  const char* UserMachineName;
  const char* reserved; /* NULL */
  int32_t SetupIndex;
  float BendingCoefficient;
} PPDriverSetup;

/* A machine (CPPMachine). */
typedef struct PPDriverMachine {
  uint32_t size;
  int32_t CylinderNumber;
  double Tonnage;
  double MinTonnage;
  double FrameTightness;
  double OriginPressure;
  double MaxPressure;
  double MaxBendingLength;
  double MaxStrokeHeight;
  double OpenHeight;
  double SignificantHeight;
  double LowerBeamHeight;
  double MainBeamSpan;
  double SignifcantSpan;
  double MainBodyDepth;
  double UpBeamProfile[32][64][3];
  double LowBeamProfile[32][64][3];
  double UpBeamAttach[2];
  double LowBeamAttach[2];
  double ClampLength;
  double ClampPitch;
  double DefaultPHLLength;
  double DefaultPHLPitch;
  double PHLProfile[64][2];
  double PHLTopAttach[2];
  double PHLPunchAttach[2][2];
  double PHLClampAttach[2][2];
  double ClampProfile[64][2];
  double ClampAttach[2];
  const char* UserMachineName;
  const char* MachineName;
  const char* CtrlSystem;
  const char* FingerType;
  const char* ProtocolBoard;
  const char* reserved; /* NULL */
  int32_t BlockInUpBeam;
  int32_t BlockInLowBeam;
  float ExtrusionVectorBlockOfUpBeam[32][3];
  float ExtrusionVectorBlockOfLowerBeam[32][3];
  int32_t NumUpBeamPoint[32];
  int32_t NumLowerBeamPoint[32];
  int32_t NumPHLPoint;
  int32_t NumClampPoint;
  uint8_t LengthUnit;
  uint8_t clampAtCerter;
  uint8_t padding[6]; /* 0 */
} PPDriverMachine;

/* A back gauge (CPPBGauge). FingerHLeft and FingerHRight are whole numbers, as their setters take them. */
typedef struct PPDriverBackGauge {
  uint32_t size;
  int32_t Num;
  double FingerWidth;
  double FingerThickness;
  double FingerVLower;
  double FingerVUpper;
  double FingerContactMin;
  double YRangeMin;
  double YRangeMax;
  double ZRangeMin;
  double ZRangeMax;
  double BodyProfile[64][3];
  double BodyDir[3];
  double FingerProfile[64][3];
  double FingerDir[3];
  double MotorProfile[64][3];
  double MotorDir[3];
  const char* ControlSystem;
  const char* FingerType;
  int32_t NumberOfAxis;
  int32_t AdjustmentMethod;
  int32_t LengthUnit;
  int32_t FingerAdjustLocation;
  int32_t FingerAdjustHeight;
  int32_t FingerHLeft;
  int32_t FingerHRight;
  int32_t NumBodyPoint;
  int32_t NumFingerPoint;
  int32_t NumMotorPoint;
} PPDriverBackGauge;

/* Fill a record with the class's defaults (the first `size` bytes of it; set `size` first): every field
 * 0, NULL or false but for the step's ControlType 7, ODC and BendingSpeed NaN (their defaults), DwellEndBend
 * 0.2 and AuxFunc "000000", and the machine's LengthUnit and clampAtCerter 1. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverStepDefaults(PPDriverStep* step);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverToolDefaults(PPDriverTool* tool);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverSetupDefaults(PPDriverSetup* setup);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverMachineDefaults(PPDriverMachine* machine);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverBackGaugeDefaults(PPDriverBackGauge* gauge);

/* Append a record to the job, in the host's order; the library keeps its own copy (texts included). A
 * record with a fault is refused whole, naming the field: a text that is no 8-bit text, a ToolID longer
 * than 31 characters, a flag other than 0 and 1, a number that is not finite or lies beyond what the
 * record's whole-number conversions take (the limits of docs/job-file.md), or more records of the kind
 * than a job may hold. What the records must agree on (every step's setup there, every tool name a tool's,
 * ...) is checked when the job is generated. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddStep(PPDriverJob* job, const PPDriverStep* step);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddTool(PPDriverJob* job, const PPDriverTool* tool);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddSetup(PPDriverJob* job, const PPDriverSetup* setup);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddMachine(PPDriverJob* job,
                                                                 const PPDriverMachine* machine);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobAddBackGauge(PPDriverJob* job,
                                                                   const PPDriverBackGauge* gauge);

/* ---- Reading a job back -------------------------------------------------------------------------------- */

/* The job's unit (0 or 1). */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetUnit(const PPDriverJob* job, int32_t* unit);

/* The material as it was given: its thickness in the job's unit, its tensile value, its code (for a
 * material given by name, the code the library gives that name) and its name (UTF-8; NULL for a material
 * given by code). Any pointer but `job` may be NULL. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetMaterial(PPDriverJob* job, float* thickness,
                                                                  float* tensile, int32_t* code,
                                                                  const char** name);

/* The three paths ("" for none; a job file's relative paths taken relative to its folder). Any pointer but
 * `job` may be NULL. The texts stay valid until the next call with the job. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetPaths(PPDriverJob* job, const char** partFile,
                                                               const char** tableFolder,
                                                               const char** toolNameFile);

/* How many records of the kind `record` (PPDRIVER_RECORD_...) the job holds. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobCount(const PPDriverJob* job, int32_t record,
                                                            int32_t* count);

/* Record `index` (from 0) of its kind, as the library holds it, into the first `size` bytes of the
 * caller's struct (set `size` first). */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetStep(PPDriverJob* job, int32_t index,
                                                              PPDriverStep* step);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetTool(PPDriverJob* job, int32_t index,
                                                              PPDriverTool* tool);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetSetup(PPDriverJob* job, int32_t index,
                                                               PPDriverSetup* setup);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetMachine(PPDriverJob* job, int32_t index,
                                                                 PPDriverMachine* machine);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetBackGauge(PPDriverJob* job, int32_t index,
                                                                   PPDriverBackGauge* gauge);

/* The runs the generation cuts the job's steps into: each a group of neighbouring steps with the same
 * SetupIndex, for which one program creation dialog is shown and one program is written, in this order.
 * firstStep and lastStep are positions in the job's steps (from 0); setupIndex is the steps' SetupIndex - 1,
 * the SetupIndex of the setup the run belongs to, and setup the position of the first such setup among the
 * job's setups (-1 when there is none). */
typedef struct PPDriverRun {
  uint32_t size;
  int32_t firstStep;
  int32_t lastStep;
  int32_t setupIndex;
  int32_t setup;
  int32_t reserved; /* 0 */
} PPDriverRun;

/* How many runs the job's steps make, and run `index` (from 0) into the first `size` bytes of the caller's
 * struct (set `size` first). */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobRunCount(const PPDriverJob* job, int32_t* count);
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGetRun(const PPDriverJob* job, int32_t index, PPDriverRun* run);

/* ---- The operator and the serial counter ------------------------------------------------------------- */

/* Chooses the operator interface for every later generation of the process, as
 * PPDriverSetOperatorInterface (OperatorApi.h) does: "auto", "headless", "script:FILE", "tty", "gui",
 * "win32"; NULL or "" what PPDRIVER_UI names. PPDRIVER_ERROR_UNAVAILABLE, with the reason, when it cannot
 * be used; the interface in force then stays, but for "auto", after which every dialog is cancelled. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverChooseOperatorInterface(const char* choice);

/* The name of the operator interface in force: "headless", "script", "tty", "gui", "win32", or "none"
 * when there is nobody to ask. Chooses it from PPDRIVER_UI when none was chosen. A static text. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverOperatorInterfaceName(const char** name);

/* Creates the per-user key of the daily serial counter of the program names when it is missing, as the
 * host product's installer does (PPDriverCreateSerialKey of OperatorApi.h). Without it every program name
 * ends in 00. PPDRIVER_ERROR_UNAVAILABLE, with the path and the system's reason, when it cannot be made. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverCreateSerialCounterKey(void);

/* ---- Generating ------------------------------------------------------------------------------------ */

/* What a generation came to: the outcomes in the order they happened, and the part file path handed back.
 * Opaque; made by PPDriverJobGenerate, released by PPDriverResultDestroy. */
typedef struct PPDriverResult PPDriverResult;

/* The kinds of outcomes (PPDriverOutcome.kind); the same numbers as the events of OperatorApi.h. */
/* A message box was shown, or left to the host: text, value = its style (0 plain, 0x10 stop icon),
 * leftToHost = 1 when no operator interface showed it (PPDRIVER_GENERATE_MESSAGES_TO_HOST): the host shows
 * it. messageId is the number of its text where it is one of these (0 otherwise): 51023 for a step's
 * warning box (step = the step's NumberInSquence), which is handed on with its warnings (one
 * PPDRIVER_OUTCOME_STEP_WARNING per line) already in the result right after it; 51008 for the box that says
 * a program is created, which follows the program's PPDRIVER_OUTCOME_PROGRAM. */
#define PPDRIVER_OUTCOME_MESSAGE 1
/* A run's dialog closed: value = 1 confirmed, 2 cancelled, -1 could not be shown; for a dialog the
 * operator interface gave up, text says why and controlId names the control concerned. */
#define PPDRIVER_OUTCOME_DIALOG_CLOSED 2
/* A program file was written and closed: path, programName and partReference (UTF-8), steps (the run's
 * bend steps) and records (steps + 1). */
#define PPDRIVER_OUTCOME_PROGRAM 3
/* The result of a run, before its program is written: value = PPDRIVER_RUN_...; setupIndex, firstStep and
 * lastStep (positions in the job's steps, from 0) say which run; operatorInterface names the interface that
 * served it. For a refused run, text says why and controlId names the control concerned. */
#define PPDRIVER_OUTCOME_RUN 4
/* One line of a step's warning box: step (the step's NumberInSquence), messageId (e.g. 51020) and text. */
#define PPDRIVER_OUTCOME_STEP_WARNING 5
/* A computed step without a ram depth or force: step, messageId and text say why (e.g. 51015 "The material
 * is not supported.", 51034 a bend angle outside 20 to 180 degrees); value = 1 when the force was computed
 * nevertheless. */
#define PPDRIVER_OUTCOME_STEP_WITHOUT_BEND_DATA 6
/* The generation stopped on a failure: messageId, text, and for a file path, call (what failed: "create",
 * "write", "rename", "fsync of its folder", ...), reason (the system's) and systemError (its number);
 * value = 1 when the program file is in place nevertheless. run is -1 for one before the first run. */
#define PPDRIVER_OUTCOME_FAILURE 7

/* Results of a run (PPDRIVER_OUTCOME_RUN's value). */
#define PPDRIVER_RUN_CONFIRMED 1
#define PPDRIVER_RUN_CANCELLED 2
#define PPDRIVER_RUN_REFUSED 3

/* One outcome. Fields a kind does not use are 0 (run -1) and their texts "". Texts are never NULL and stay
 * valid as long as the result: the library's message texts as shown (their own words are ASCII; a path in
 * them is the file system's bytes), paths as the file system's bytes. */
typedef struct PPDriverOutcome {
  uint32_t size;
  int32_t kind;      /* PPDRIVER_OUTCOME_... */
  int32_t run;       /* the run it belongs to, from 0 in this generation; -1 none */
  int32_t value;     /* see the kind */
  int32_t controlId; /* RUN, DIALOG_CLOSED: the control concerned; 0 none */
  int32_t setupIndex;
  int32_t firstStep;
  int32_t lastStep;
  int32_t step;
  int32_t messageId;
  int32_t steps;
  int32_t records;
  int32_t systemError;
  int32_t leftToHost;
  const char* text;
  const char* operatorInterface;
  const char* path;
  const char* programName;
  const char* partReference;
  const char* call;
  const char* reason;
  const char* reserved; /* "" */
} PPDriverOutcome;

/* Called with each outcome as it happens, on the generating thread: the result so far and the index of the
 * new outcome in it (read it with PPDriverResultGet). The callback may read the result and the job, but
 * not generate or destroy them. */
typedef void(PPDRIVER_CALL* PPDriverOutcomeCallback)(const PPDriverResult* result, int32_t index,
                                                      void* context);

/* The headless and script operator interfaces write no message box to standard error: the host shows the
 * messages (PPDRIVER_OUTCOME_MESSAGE with leftToHost 1). Interfaces with a screen of their own (tty, gui,
 * win32) show them as ever. */
#define PPDRIVER_GENERATE_MESSAGES_TO_HOST 1u

/* How to generate; NULL for the defaults (no flags, no callback). */
typedef struct PPDriverGenerateOptions {
  uint32_t size;
  uint32_t flags; /* PPDRIVER_GENERATE_... */
  PPDriverOutcomeCallback onOutcome; /* NULL: none */
  void* context;                     /* handed to onOutcome */
} PPDriverGenerateOptions;

/* Generates the job's programs: checks that its records agree (PPDRIVER_ERROR_JOB, nothing written), hands
 * it to the library's job database and runs one program creation dialog and one program file per run of
 * neighbouring steps with the same setup. *result receives the outcomes whenever the generation ran: with
 * PPDRIVER_OK when it went through (runs that were cancelled or refused included) and with
 * PPDRIVER_ERROR_GENERATION when it stopped on a failure; otherwise NULL. The job stays as it was and may
 * be generated again. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverJobGenerate(PPDriverJob* job,
                                                               const PPDriverGenerateOptions* options,
                                                               PPDriverResult** result);

/* How many outcomes the result holds. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverResultCount(const PPDriverResult* result, int32_t* count);

/* Outcome `index` (from 0) into the first `size` bytes of the caller's struct (set `size` first). */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverResultGet(const PPDriverResult* result, int32_t index,
                                                             PPDriverOutcome* outcome);

/* The part file path the library handed back after the last program it created (the dialog's folder
 * button may have changed it); "" when none. Valid as long as the result. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverResultPartFile(const PPDriverResult* result,
                                                                  const char** path);

/* Releases `result` and its texts. NULL is allowed. */
PPDRIVER_API void PPDRIVER_CALL PPDriverResultDestroy(PPDriverResult* result);

/* ---- The layout, checked by every compiler that reads this header ----------------------------------- */

/* The size of the struct named `name` as this library has it: "PPDriverStep", "PPDriverTool",
 * "PPDriverSetup", "PPDriverMachine", "PPDriverBackGauge", "PPDriverRun", "PPDriverOutcome" or
 * "PPDriverGenerateOptions" (PPDRIVER_ERROR_ARGUMENT for any other). For a host that declares the structs in its own language (C#,
 * Python, Delphi): its struct must not be larger than the library's, which would mean a library older than
 * its declarations; it is the same size for the library its declarations were written for, and smaller for
 * a newer one, whose struct has fields appended. */
PPDRIVER_API PPDriverStatus PPDRIVER_CALL PPDriverStructSize(const char* name, uint32_t* size);

/* The sizes of the first version of each struct, below which a size is refused. */
#define PPDRIVER_PTR ((size_t)sizeof(void*))
#define PPDRIVER_STEP_SIZE_1 ((size_t)(272 + 8 * PPDRIVER_PTR))
#define PPDRIVER_TOOL_SIZE_1 ((size_t)(1296 + 4 * PPDRIVER_PTR))
#define PPDRIVER_SETUP_SIZE_1 ((size_t)(16 + 4 * PPDRIVER_PTR))
#define PPDRIVER_MACHINE_SIZE_1 ((size_t)(101672 + 6 * PPDRIVER_PTR))
#define PPDRIVER_BACK_GAUGE_SIZE_1 ((size_t)(4800 + 2 * PPDRIVER_PTR))
#define PPDRIVER_RUN_SIZE_1 ((size_t)(24))
#define PPDRIVER_OUTCOME_SIZE_1 ((size_t)(56 + 8 * PPDRIVER_PTR))
#define PPDRIVER_GENERATE_OPTIONS_SIZE_1 ((size_t)(8 + 2 * PPDRIVER_PTR))

/* X(struct, size) for each struct and X(struct, field, offset) for each field: the layout, as the asserts
 * below check it and as a binding may check its own declarations against it. */
#define PPDRIVER_C_SIZES(X) \
  X(PPDriverStep, PPDRIVER_STEP_SIZE_1) \
  X(PPDriverTool, PPDRIVER_TOOL_SIZE_1) \
  X(PPDriverSetup, PPDRIVER_SETUP_SIZE_1) \
  X(PPDriverMachine, PPDRIVER_MACHINE_SIZE_1) \
  X(PPDriverBackGauge, PPDRIVER_BACK_GAUGE_SIZE_1) \
  X(PPDriverRun, PPDRIVER_RUN_SIZE_1) \
  X(PPDriverOutcome, PPDRIVER_OUTCOME_SIZE_1) \
  X(PPDriverGenerateOptions, PPDRIVER_GENERATE_OPTIONS_SIZE_1)
#define PPDRIVER_C_FIELDS(X) \
  X(PPDriverStep, size, 0) \
  X(PPDriverStep, NumberInSquence, 4) \
  X(PPDriverStep, XX, 8) \
  X(PPDriverStep, YY, 40) \
  X(PPDriverStep, ZZ, 72) \
  X(PPDriverStep, MaterialVPos, 104) \
  X(PPDriverStep, BendingSpeed, 112) \
  X(PPDriverStep, SetUpName, 120) \
  X(PPDriverStep, ToolID, 120 + PPDRIVER_PTR) \
  X(PPDriverStep, AuxFunc, 120 + 7 * PPDRIVER_PTR) \
  X(PPDriverStep, SetupIndex, 120 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, BendType, 124 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, ControlType, 128 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, StepValue, 132 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, BendLength, 136 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, BendAngle, 140 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, Y1, 144 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, Y2, 148 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, BendDeduction, 152 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, TonnageValue, 156 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, ODC, 160 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, RetractStroke, 164 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, Offset, 168 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, RayID, 172 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, PinchPointValue, 196 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, DwellBG, 200 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, DwellEndBend, 204 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, Y1Compen, 208 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, Y2Compen, 212 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, X1Compen, 216 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, X2Compen, 220 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, R1Compen, 224 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, R2Compen, 228 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, Z1Compen, 232 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, Z2Compen, 236 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, AngleCompen, 240 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, FlangeLength, 244 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, CycleNo, 248 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, CoiningFlag, 250 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, Mode, 252 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, FlagAutoCompen, 254 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, BGRetractFlag, 256 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, ReturnSpeed, 258 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, BendNoBGPos, 260 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, FlagSheetMove, 262 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, SequenceOrder, 264 + 8 * PPDRIVER_PTR) \
  X(PPDriverStep, ToolReverse, 266 + 8 * PPDRIVER_PTR) \
  X(PPDriverTool, size, 0) \
  X(PPDriverTool, NumProfilePoint, 4) \
  X(PPDriverTool, Profile, 8) \
  X(PPDriverTool, TipPoint, 1032) \
  X(PPDriverTool, PrmyAttachPoint, 1048) \
  X(PPDriverTool, SlaveAttachPoint, 1064) \
  X(PPDriverTool, ToolHeight, 1080) \
  X(PPDriverTool, ToolRealHeight, 1088) \
  X(PPDriverTool, ToolWidth, 1096) \
  X(PPDriverTool, Edge2ForceLine, 1104) \
  X(PPDriverTool, VWidth, 1112) \
  X(PPDriverTool, Angle, 1120) \
  X(PPDriverTool, Radius, 1128) \
  X(PPDriverTool, XAttachOffset, 1136) \
  X(PPDriverTool, StepHeight, 1144) \
  X(PPDriverTool, MaxThickness, 1152) \
  X(PPDriverTool, MinThickness, 1160) \
  X(PPDriverTool, FollowAngle, 1168) \
  X(PPDriverTool, BackAngle, 1176) \
  X(PPDriverTool, FrontOffset, 1184) \
  X(PPDriverTool, BgEdgeMoveIn, 1192) \
  X(PPDriverTool, MidPointOffset, 1200) \
  X(PPDriverTool, SecondFollowAngle, 1208) \
  X(PPDriverTool, TipRadius, 1216) \
  X(PPDriverTool, TipOffset, 1224) \
  X(PPDriverTool, VOffset, 1232) \
  X(PPDriverTool, TipHeightOffset, 1240) \
  X(PPDriverTool, TipAngle, 1248) \
  X(PPDriverTool, VAngle, 1256) \
  X(PPDriverTool, ToolName, 1264) \
  X(PPDriverTool, ToolType, 1264 + PPDRIVER_PTR) \
  X(PPDriverTool, Category, 1264 + 2 * PPDRIVER_PTR) \
  X(PPDriverTool, reserved, 1264 + 3 * PPDRIVER_PTR) \
  X(PPDriverTool, SmallorLarger, 1264 + 4 * PPDRIVER_PTR) \
  X(PPDriverTool, Flag4Die, 1268 + 4 * PPDRIVER_PTR) \
  X(PPDriverTool, FollowType, 1272 + 4 * PPDRIVER_PTR) \
  X(PPDriverTool, Sectional, 1276 + 4 * PPDRIVER_PTR) \
  X(PPDriverTool, PunchResistance, 1280 + 4 * PPDRIVER_PTR) \
  X(PPDriverTool, DieResistance, 1284 + 4 * PPDRIVER_PTR) \
  X(PPDriverTool, Reverse, 1288 + 4 * PPDRIVER_PTR) \
  X(PPDriverTool, padding, 1289 + 4 * PPDRIVER_PTR) \
  X(PPDriverSetup, size, 0) \
  X(PPDriverSetup, ControlType, 4) \
  X(PPDriverSetup, SetupName, 8) \
  X(PPDriverSetup, MachineModel, 8 + PPDRIVER_PTR) \
  X(PPDriverSetup, UserMachineName, 8 + 2 * PPDRIVER_PTR) \
  X(PPDriverSetup, reserved, 8 + 3 * PPDRIVER_PTR) \
  X(PPDriverSetup, SetupIndex, 8 + 4 * PPDRIVER_PTR) \
  X(PPDriverSetup, BendingCoefficient, 12 + 4 * PPDRIVER_PTR) \
  X(PPDriverMachine, size, 0) \
  X(PPDriverMachine, CylinderNumber, 4) \
  X(PPDriverMachine, Tonnage, 8) \
  X(PPDriverMachine, MinTonnage, 16) \
  X(PPDriverMachine, FrameTightness, 24) \
  X(PPDriverMachine, OriginPressure, 32) \
  X(PPDriverMachine, MaxPressure, 40) \
  X(PPDriverMachine, MaxBendingLength, 48) \
  X(PPDriverMachine, MaxStrokeHeight, 56) \
  X(PPDriverMachine, OpenHeight, 64) \
  X(PPDriverMachine, SignificantHeight, 72) \
  X(PPDriverMachine, LowerBeamHeight, 80) \
  X(PPDriverMachine, MainBeamSpan, 88) \
  X(PPDriverMachine, SignifcantSpan, 96) \
  X(PPDriverMachine, MainBodyDepth, 104) \
  X(PPDriverMachine, UpBeamProfile, 112) \
  X(PPDriverMachine, LowBeamProfile, 49264) \
  X(PPDriverMachine, UpBeamAttach, 98416) \
  X(PPDriverMachine, LowBeamAttach, 98432) \
  X(PPDriverMachine, ClampLength, 98448) \
  X(PPDriverMachine, ClampPitch, 98456) \
  X(PPDriverMachine, DefaultPHLLength, 98464) \
  X(PPDriverMachine, DefaultPHLPitch, 98472) \
  X(PPDriverMachine, PHLProfile, 98480) \
  X(PPDriverMachine, PHLTopAttach, 99504) \
  X(PPDriverMachine, PHLPunchAttach, 99520) \
  X(PPDriverMachine, PHLClampAttach, 99552) \
  X(PPDriverMachine, ClampProfile, 99584) \
  X(PPDriverMachine, ClampAttach, 100608) \
  X(PPDriverMachine, UserMachineName, 100624) \
  X(PPDriverMachine, MachineName, 100624 + PPDRIVER_PTR) \
  X(PPDriverMachine, CtrlSystem, 100624 + 2 * PPDRIVER_PTR) \
  X(PPDriverMachine, FingerType, 100624 + 3 * PPDRIVER_PTR) \
  X(PPDriverMachine, ProtocolBoard, 100624 + 4 * PPDRIVER_PTR) \
  X(PPDriverMachine, reserved, 100624 + 5 * PPDRIVER_PTR) \
  X(PPDriverMachine, BlockInUpBeam, 100624 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, BlockInLowBeam, 100628 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, ExtrusionVectorBlockOfUpBeam, 100632 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, ExtrusionVectorBlockOfLowerBeam, 101016 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, NumUpBeamPoint, 101400 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, NumLowerBeamPoint, 101528 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, NumPHLPoint, 101656 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, NumClampPoint, 101660 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, LengthUnit, 101664 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, clampAtCerter, 101665 + 6 * PPDRIVER_PTR) \
  X(PPDriverMachine, padding, 101666 + 6 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, size, 0) \
  X(PPDriverBackGauge, Num, 4) \
  X(PPDriverBackGauge, FingerWidth, 8) \
  X(PPDriverBackGauge, FingerThickness, 16) \
  X(PPDriverBackGauge, FingerVLower, 24) \
  X(PPDriverBackGauge, FingerVUpper, 32) \
  X(PPDriverBackGauge, FingerContactMin, 40) \
  X(PPDriverBackGauge, YRangeMin, 48) \
  X(PPDriverBackGauge, YRangeMax, 56) \
  X(PPDriverBackGauge, ZRangeMin, 64) \
  X(PPDriverBackGauge, ZRangeMax, 72) \
  X(PPDriverBackGauge, BodyProfile, 80) \
  X(PPDriverBackGauge, BodyDir, 1616) \
  X(PPDriverBackGauge, FingerProfile, 1640) \
  X(PPDriverBackGauge, FingerDir, 3176) \
  X(PPDriverBackGauge, MotorProfile, 3200) \
  X(PPDriverBackGauge, MotorDir, 4736) \
  X(PPDriverBackGauge, ControlSystem, 4760) \
  X(PPDriverBackGauge, FingerType, 4760 + PPDRIVER_PTR) \
  X(PPDriverBackGauge, NumberOfAxis, 4760 + 2 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, AdjustmentMethod, 4764 + 2 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, LengthUnit, 4768 + 2 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, FingerAdjustLocation, 4772 + 2 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, FingerAdjustHeight, 4776 + 2 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, FingerHLeft, 4780 + 2 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, FingerHRight, 4784 + 2 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, NumBodyPoint, 4788 + 2 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, NumFingerPoint, 4792 + 2 * PPDRIVER_PTR) \
  X(PPDriverBackGauge, NumMotorPoint, 4796 + 2 * PPDRIVER_PTR) \
  X(PPDriverRun, size, 0) \
  X(PPDriverRun, firstStep, 4) \
  X(PPDriverRun, lastStep, 8) \
  X(PPDriverRun, setupIndex, 12) \
  X(PPDriverRun, setup, 16) \
  X(PPDriverRun, reserved, 20) \
  X(PPDriverOutcome, size, 0) \
  X(PPDriverOutcome, kind, 4) \
  X(PPDriverOutcome, run, 8) \
  X(PPDriverOutcome, value, 12) \
  X(PPDriverOutcome, controlId, 16) \
  X(PPDriverOutcome, setupIndex, 20) \
  X(PPDriverOutcome, firstStep, 24) \
  X(PPDriverOutcome, lastStep, 28) \
  X(PPDriverOutcome, step, 32) \
  X(PPDriverOutcome, messageId, 36) \
  X(PPDriverOutcome, steps, 40) \
  X(PPDriverOutcome, records, 44) \
  X(PPDriverOutcome, systemError, 48) \
  X(PPDriverOutcome, leftToHost, 52) \
  X(PPDriverOutcome, text, 56) \
  X(PPDriverOutcome, operatorInterface, 56 + PPDRIVER_PTR) \
  X(PPDriverOutcome, path, 56 + 2 * PPDRIVER_PTR) \
  X(PPDriverOutcome, programName, 56 + 3 * PPDRIVER_PTR) \
  X(PPDriverOutcome, partReference, 56 + 4 * PPDRIVER_PTR) \
  X(PPDriverOutcome, call, 56 + 5 * PPDRIVER_PTR) \
  X(PPDriverOutcome, reason, 56 + 6 * PPDRIVER_PTR) \
  X(PPDriverOutcome, reserved, 56 + 7 * PPDRIVER_PTR) \
  X(PPDriverGenerateOptions, size, 0) \
  X(PPDriverGenerateOptions, flags, 4) \
  X(PPDriverGenerateOptions, onOutcome, 8) \
  X(PPDriverGenerateOptions, context, 8 + PPDRIVER_PTR)

#if defined(__cplusplus)
#  define PPDRIVER_LAYOUT(condition, name) static_assert(condition, "ppdriver_c.h: layout of " #name)
#else
#  define PPDRIVER_LAYOUT(condition, name) typedef char ppdriver_layout_of_##name[(condition) ? 1 : -1]
#endif
#define PPDRIVER_SIZE_IS(type, size) PPDRIVER_LAYOUT(sizeof(type) == (size), type);
#define PPDRIVER_FIELD_AT(type, field, offset) PPDRIVER_LAYOUT(offsetof(type, field) == (offset), type##_##field);
PPDRIVER_C_SIZES(PPDRIVER_SIZE_IS)
PPDRIVER_C_FIELDS(PPDRIVER_FIELD_AT)

#ifdef __cplusplus
}
#endif

#endif
