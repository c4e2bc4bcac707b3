/* The least a host of the library pays for a job file: a C program that reads
 * the job file through the C interface, writes its programs into
 * PROGRAM_FOLDER, generates it with the headless operator interface and ends.
 * Against `ppdriver run` on the same job it shows what the command-line host
 * adds (its command line, reports and summary) and what every host pays
 * (the library and the C++ runtime loaded, the job read and generated).
 *
 *   bench_lean_host JOB.json PROGRAM_FOLDER
 *
 * Exits 0 when every run was generated. */
#include <stdio.h>
#include <string.h>

#include "ppdriver/ppdriver_c.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  PPDriverJob* job = NULL;
  if (PPDriverJobLoadFile(argv[1], &job) != PPDRIVER_OK) return 1;
  const char* given = "";
  const char* tables = "";
  const char* toolNames = "";
  PPDriverJobGetPaths(job, &given, &tables, &toolNames);
  /* The part file keeps its name and moves into PROGRAM_FOLDER; the paths
   * are copied first, since setting them replaces the texts they point to. */
  const char* name = strrchr(given, '/');
  char partFile[1024];
  char tableFolder[1024];
  char toolNameFile[1024];
  if (snprintf(partFile, sizeof partFile, "%s/%s", argv[2], name != NULL ? name + 1 : given) >= (int)sizeof partFile ||
      snprintf(tableFolder, sizeof tableFolder, "%s", tables) >= (int)sizeof tableFolder ||
      snprintf(toolNameFile, sizeof toolNameFile, "%s", toolNames) >= (int)sizeof toolNameFile)
    return 1;
  PPDriverResult* result = NULL;
  const PPDriverGenerateOptions options = {sizeof options, PPDRIVER_GENERATE_MESSAGES_TO_HOST, NULL, NULL};
  const int generated = PPDriverJobSetPaths(job, partFile, tableFolder, toolNameFile) == PPDRIVER_OK &&
                        PPDriverChooseOperatorInterface("headless") == PPDRIVER_OK &&
                        PPDriverJobGenerate(job, &options, &result) == PPDRIVER_OK;
  PPDriverResultDestroy(result);
  PPDriverJobDestroy(job);
  return generated ? 0 : 1;
}
