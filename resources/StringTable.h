// The library's string table: every message text it shows, by number.
#ifndef PPDRIVER_RESOURCES_STRINGTABLE_H
#define PPDRIVER_RESOURCES_STRINGTABLE_H

#include <cstdint>

namespace pp::resources {

enum StringId : uint32_t {
  IDS_OPEN_FILE_FAILS = 51006,
  IDS_PROGRAM_CREATED = 51008,
  IDS_PROGRAM_FAILED = 51010,
  IDS_MATERIAL_NOT_SUPPORTED = 51015,
  IDS_ELONGATION_TOO_LARGE = 51016,
  IDS_RATIO_BELOW_4 = 51017,
  IDS_RATIO_ABOVE_20 = 51018,
  IDS_FORCE_BELOW_MIN_TONNAGE = 51019,
  IDS_FORCE_ABOVE_MAX_TONNAGE = 51020,
  IDS_FORCE_ABOVE_PUNCH = 51021,
  IDS_FORCE_ABOVE_DIE = 51022,
  IDS_STEP_NOTE = 51023,
  IDS_SELECT_FOLDER = 51024,
  IDS_NO_DIE_V_WIDTH = 51025,
  IDS_NO_BEND_LENGTH = 51026,
  IDS_NO_MAX_TONNAGE = 51027,
  IDS_NO_MAX_BENDING_LENGTH = 51028,
  IDS_BEND_DATA_NOT_A_NUMBER = 51029,
  // Takes the setup index that no setup carries, as CPPSetup::GetSetupIndex
  // counts (the step's index lowered by one).
  IDS_NO_SUCH_SETUP = 51030,
  // Takes the longest path, in characters, that the host's buffer holds.
  IDS_PART_PATH_TOO_LONG = 51031,
  // Takes the most bend steps one program holds.
  IDS_RUN_TOO_LONG = 51032,
  // Why a step has no ram depth, never shown in a message box: only the
  // host's outcome of the step carries them.
  IDS_NO_THICKNESS = 51033,
  IDS_ANGLE_OUT_OF_RANGE = 51034,
  // Takes the setup's control type.
  IDS_WRITES_NO_PROGRAMS = 51035,
  // Take the store's reason: the lock's place and why it was not had, or the
  // value's place and the system's reason.
  IDS_SERIAL_COUNTER_BUSY = 51040,
  IDS_SERIAL_COUNTER_NOT_STORED = 51041,
  // Takes the program name the dialog proposed, then the one it proposes now.
  IDS_PROGRAM_NAME_TAKEN = 51042,
  // Shown instead of 51010 for a program put in place whose folder could not
  // be synced, with what the file layer said of it as the second line.
  IDS_PROGRAM_NOT_KNOWN_TO_LAST = 51043,
};

// The text stored under `id`, or null when the table has none.
const char* FindString(uint32_t id);

}  // namespace pp::resources

#endif
