/*
 * Finds a message text by its number. A constant array pairs numbers with string literals, and the
 * one lookup walks it from the top until a number matches. The texts live as long as the program,
 * so a caller may keep the pointer and must not free it. Nothing here changes at run time, so a
 * lookup needs no set-up call and no lock.
 */
#include "resources/StringTable.h"

namespace pp::resources {

namespace {

struct Entry {
  uint32_t id;
  const char* text;
};

// Rows are found by value, so their order is free, but a number added to the header without a row
// here is looked up as null. Texts with %d or %s are format strings whose arguments must match in
// order and type. IDS_ELONGATION_TOO_LARGE ends in a bare percent sign, so it must be shown as it
// stands and not run through a formatter.
constexpr Entry kStrings[] = {
    {IDS_OPEN_FILE_FAILS, "Open file fails!"},
    {IDS_PROGRAM_CREATED, "The program is created, you can now use Tarvoline to send it to the control."},
    {IDS_PROGRAM_FAILED, "program created failed !"},
    {IDS_MATERIAL_NOT_SUPPORTED, "The material is not supported."},
    {IDS_ELONGATION_TOO_LARGE, "The elongation is greater than 50%"},
    {IDS_RATIO_BELOW_4, "The Die V width / Thickness is less than 4"},
    {IDS_RATIO_ABOVE_20, "The Die V Width / Thickness is greater than 20"},
    {IDS_FORCE_BELOW_MIN_TONNAGE, "The calculated force is less than machine minimum tonnage"},
    {IDS_FORCE_ABOVE_MAX_TONNAGE, "The calculated force is greater than machine maximum tonnage"},
    {IDS_FORCE_ABOVE_PUNCH, "The calculated force is greater than punch allowable tonnage"},
    {IDS_FORCE_ABOVE_DIE, "The calculated force is greater than die allowable tonnage"},
    {IDS_STEP_NOTE, "Please note: [for step number: %d]"},
    {IDS_SELECT_FOLDER, "Select Folder:"},
    {IDS_NO_DIE_V_WIDTH, "The die V width is 0, so no bend data can be calculated"},
    {IDS_NO_BEND_LENGTH, "The bend length is 0, so no bend data can be calculated"},
    {IDS_NO_MAX_TONNAGE, "The machine maximum tonnage is 0, so no bend data can be calculated"},
    {IDS_NO_MAX_BENDING_LENGTH, "The machine maximum bending length is 0, so the force is not corrected for the off-centre bend"},
    {IDS_BEND_DATA_NOT_A_NUMBER,
     "The bend data could not be calculated as valid numbers; check the tools, the machine and the material tables"},
    {IDS_PART_PATH_TOO_LONG, "The part file path is longer than %d characters, so it is not handed back to the host."},
    {IDS_RUN_TOO_LONG, "These steps are too many for one program: a program holds at most %d bend steps."},
    {IDS_NO_THICKNESS, "The thickness is 0, so no bend data can be calculated"},
    {IDS_ANGLE_OUT_OF_RANGE, "The bend angle is outside 20 to 180 degrees, so no ram depth is calculated"},
    {IDS_WRITES_NO_PROGRAMS, "This setup's control type %d writes no programs: only control type 7 (BandR) does."},
    {IDS_SERIAL_COUNTER_BUSY,
     "The serial counter of the program names could not be locked, so this program is not created: %s"},
    {IDS_SERIAL_COUNTER_NOT_STORED,
     "The serial counter of the program names could not be stored, so this program is not created: %s"},
    {IDS_PROGRAM_NAME_TAKEN,
     "Another program was given the name %s while this dialog was open. This program is now named %s: press "
     "\"Create...\" again to create it under that name."},
    {IDS_NO_SUCH_SETUP, "No setup has the setup index %d: no program can be created for these steps."},
    {IDS_PROGRAM_NOT_KNOWN_TO_LAST,
     "The generation stops here: the program is written, but the disk did not confirm that it keeps it. Check the "
     "disk before the program goes to the control."},
};

}  // namespace

const char* FindString(uint32_t id) {
  // The first match ends the search: of two rows with the same number, the lower one would never
  // be found.
  for (const Entry& e : kStrings)
    if (e.id == id) return e.text;
  // An unknown number gives null, not an empty text, so a caller has to test the result before
  // formatting it.
  return nullptr;
}

}  // namespace pp::resources
