/* A host of ppdriver's C interface in plain C: reads a job file, generates its programs and says what came
 * of every run, from the outcomes the library hands back.
 *
 *   c_host JOB.json [--ui CHOICE] [--output-folder DIR]
 *
 * JOB.json is a job file of the format `ppdriver run` reads (docs/job-file.md). --ui chooses the operator
 * interface (auto, headless, tty, gui, script:FILE; without it what PPDRIVER_UI names); --output-folder
 * writes the programs into DIR (which must exist) instead of the part file's folder. Prints one line per
 * program as it is written, one per run that wrote none, and the part file path handed back. Exit status:
 * 0 every run wrote its program, 1 the generation failed or a run wrote none, 2 the job or the command line
 * cannot be used. */
#include <stdio.h>
#include <string.h>

#include "ppdriver_functions.h"

static PPDriverFunctions api;

/* The folder separators of the platform's paths. */
static int IsSeparator(char c) {
#ifdef _WIN32
  return c == '/' || c == '\\' || c == ':';
#else
  return c == '/';
#endif
}

/* Prints each outcome worth a line as the library reports it. */
static void PPDRIVER_CALL OnOutcome(const PPDriverResult* result, int32_t index, void* context) {
  PPDriverOutcome outcome;
  int* runsWithoutProgram = (int*)context;
  outcome.size = sizeof outcome;
  if (api.PPDriverResultGet(result, index, &outcome) != PPDRIVER_OK) return;
  switch (outcome.kind) {
    case PPDRIVER_OUTCOME_PROGRAM:
      printf("run %d: wrote %s (%d steps)\n", outcome.run + 1, outcome.path, outcome.steps);
      break;
    case PPDRIVER_OUTCOME_RUN:
      if (outcome.value != PPDRIVER_RUN_CONFIRMED) {
        ++*runsWithoutProgram;
        printf("run %d: %s%s%s\n", outcome.run + 1, outcome.value == PPDRIVER_RUN_CANCELLED ? "cancelled" : "refused",
               outcome.text[0] != '\0' ? ": " : "", outcome.text);
      }
      break;
    case PPDRIVER_OUTCOME_STEP_WITHOUT_BEND_DATA:
      printf("run %d: step %d has no ram depth or force: %s\n", outcome.run + 1, outcome.step, outcome.text);
      break;
    case PPDRIVER_OUTCOME_FAILURE:
      printf("failure %d: %s\n", outcome.messageId, outcome.text);
      break;
    default:
      break;
  }
}

/* Replaces the folder of the job's part file path with `folder`. */
static int MoveToFolder(PPDriverJob* job, const char* folder) {
  const char* partFile = NULL;
  const char* tableFolder = NULL;
  const char* toolNameFile = NULL;
  const char* name;
  char moved[1024];
  char tables[1024];
  char toolNames[1024];
  if (api.PPDriverJobGetPaths(job, &partFile, &tableFolder, &toolNameFile) != PPDRIVER_OK) return 0;
  for (name = partFile + strlen(partFile); name > partFile && !IsSeparator(name[-1]); --name) {
  }
  if (strlen(folder) + strlen(name) + 2 > sizeof moved || strlen(tableFolder) >= sizeof tables ||
      strlen(toolNameFile) >= sizeof toolNames)
    return 0;
  sprintf(moved, "%s/%s", folder, name);
  /* The texts read back stay valid only until the next call with the job. */
  strcpy(tables, tableFolder);
  strcpy(toolNames, toolNameFile);
  return api.PPDriverJobSetPaths(job, moved, tables, toolNames) == PPDRIVER_OK;
}

int main(int argc, char** argv) {
  const char* jobFile = NULL;
  const char* ui = NULL;
  const char* outputFolder = NULL;
  PPDriverJob* job = NULL;
  PPDriverResult* result = NULL;
  PPDriverGenerateOptions options;
  PPDriverStatus status;
  const char* partFile = "";
  int runsWithoutProgram = 0;
  int i;

  for (i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--ui") == 0 && i + 1 < argc) {
      ui = argv[++i];
    } else if (strcmp(argv[i], "--output-folder") == 0 && i + 1 < argc) {
      outputFolder = argv[++i];
    } else if (jobFile == NULL && argv[i][0] != '-') {
      jobFile = argv[i];
    } else {
      jobFile = NULL;
      break;
    }
  }
  if (jobFile == NULL) {
    fprintf(stderr, "usage: c_host JOB.json [--ui CHOICE] [--output-folder DIR]\n");
    return 2;
  }
  if (!LoadPPDriverFunctions(&api)) return 2;

  if (api.PPDriverJobLoadFile(jobFile, &job) != PPDRIVER_OK) {
    fprintf(stderr, "c_host: %s\n", api.PPDriverErrorMessage());
    return 2;
  }
  if (outputFolder != NULL && !MoveToFolder(job, outputFolder)) {
    fprintf(stderr, "c_host: --output-folder %s: %s\n", outputFolder, api.PPDriverErrorMessage());
    api.PPDriverJobDestroy(job);
    return 2;
  }
  if (api.PPDriverChooseOperatorInterface(ui) != PPDRIVER_OK) {
    fprintf(stderr, "c_host: %s\n", api.PPDriverErrorMessage());
    api.PPDriverJobDestroy(job);
    return 2;
  }
  /* The host product's installer creates the counter's key; without it every program name ends in 00. */
  if (api.PPDriverCreateSerialCounterKey() != PPDRIVER_OK)
    fprintf(stderr, "c_host: warning: %s\n", api.PPDriverErrorMessage());

  memset(&options, 0, sizeof options);
  options.size = sizeof options;
  options.onOutcome = OnOutcome;
  options.context = &runsWithoutProgram;
  status = api.PPDriverJobGenerate(job, &options, &result);
  if (status != PPDRIVER_OK && status != PPDRIVER_ERROR_GENERATION) {
    fprintf(stderr, "c_host: %s\n", api.PPDriverErrorMessage());
    api.PPDriverJobDestroy(job);
    return status == PPDRIVER_ERROR_JOB ? 2 : 1;
  }
  if (status == PPDRIVER_ERROR_GENERATION) fprintf(stderr, "c_host: %s\n", api.PPDriverErrorMessage());
  api.PPDriverResultPartFile(result, &partFile);
  printf("part file: %s\n", partFile);
  api.PPDriverResultDestroy(result);
  api.PPDriverJobDestroy(job);
  return status == PPDRIVER_OK && runsWithoutProgram == 0 ? 0 : 1;
}
