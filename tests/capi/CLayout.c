/* The records of the C interface as a C compiler lays them out, for LayoutTest.cpp: the size of each struct
 * and the offset of each field as this compiler has them, beside the header's numbers; and every field of
 * each record set to a value of its own and checked again, so that a record built in C can be handed to the
 * library and read back. Written for a millimetre job: the lengths the setters keep whole are whole numbers,
 * the others halves. */
#include <string.h>

#include "capi/CLayout.h"

/* Measures the C interface's structs with sizeof and offsetof, and writes and verifies marker
   values in the five records that have a fill here. The table comes from lists kept in the header,
   whereas each fill and its check are written out by hand and agree only because the same literals
   stand in both. LayoutTest.cpp fills a record, runs the check on it, hands it to the library, and
   runs the same check on what comes back. The fills share one static text buffer, so a record has
   to be checked or handed on before another is filled. A new field needs an entry in the header's
   list, a line in the fill and a line in the check. */
#define PPDRIVER_SIZE_ENTRY(type, size) {#type, "", sizeof(type), (size)},
/* The header's lists call these macros once per struct and once per field, with no separators of
   their own, so the trailing comma here is what divides the table's entries. #type and #field turn
   the names into the strings LayoutTest uses as its lookup key. A field name that the struct does
   not have stops the compile at offsetof. */
#define PPDRIVER_FIELD_ENTRY(type, field, offset) {#type, #field, offsetof(type, field), (offset)},
/* Sizes come first, then offsets; only the empty field string tells the two kinds of entry apart.
   All the initialisers are constant expressions, as a static table in C requires. A type and field
   pair may occur only once: LayoutTest compares the entry count with the size of a map keyed by
   that pair, and a duplicate would collapse there. */
static const PPDriverLayoutEntry kLayout[] = {PPDRIVER_C_SIZES(PPDRIVER_SIZE_ENTRY)
                                                  PPDRIVER_C_FIELDS(PPDRIVER_FIELD_ENTRY)};

/* count is written without a test, so it must point to a size_t. The division gives the number of
   entries only because kLayout is visible here as an array; through the returned pointer that
   length is lost, which is why it is passed out separately. */
const PPDriverLayoutEntry* PPDriverLayoutInC(size_t* count) {
  *count = sizeof kLayout / sizeof kLayout[0];
  /* The table is static and constant: the pointer stays good for the whole run, and the caller
     neither frees nor changes it. */
  return kLayout;
}

/* "t<k>" and "t<k>_<slot>" for the texts. */
static const char* Text(char* buffer, int k, int slot) {
  /* A negative slot asks for the short form. The three digits are taken from k one by one: for k =
     29, 29 / 100 is 0, 29 / 10 % 10 is 2 and 29 % 10 is 9, giving "t029". k has to lie in 0 to
     999, or the first character after the t is no longer a digit. */
  if (slot < 0) {
    buffer[0] = 't'; buffer[1] = (char)('0' + k / 100); buffer[2] = (char)('0' + k / 10 % 10);
    buffer[3] = (char)('0' + k % 10); buffer[4] = '\0';
  } else {
    /* The inner call writes the short form with its terminator at index 4, which the underscore
       then overwrites; the order matters. For k = 8 and slot 3 the result is "t008_3", seven bytes
       with its terminator, so it fits the eight-byte buffers used here. slot must be a single
       digit, 0 to 9. */
    Text(buffer, k, -1); buffer[4] = '_'; buffer[5] = (char)('0' + slot); buffer[6] = '\0';
  }
  /* Returns the caller's buffer so that a call can stand directly in an assignment or in strcmp;
     the text lives as long as that buffer does. */
  return buffer;
}

/* Rebuilds the expected text in a local buffer and compares contents, not addresses, so a record
   whose pointers lead to other storage still passes if the characters agree. Using a local also
   leaves g_texts untouched while a check runs. The NULL test comes first because strcmp must not
   be given a null pointer; a missing text counts as a mismatch. */
static int SameText(const char* given, int k, int slot) {
  char expected[8];
  return given != NULL && strcmp(given, Text(expected, k, slot)) == 0;
}

/* Texts the fill gives, kept for the call that adds the record. */
static char g_texts[64][8];

/* Numbers the fields by their place: the first gets 101, the second 102, and so on. Floating-point
   scalars add 0.5 except where a whole number is wanted, and array elements add their index and
   0.25, so XX holds 102.25 to 105.25. Texts carry the place without the hundred, hence 7 for
   SetUpName between 106 and 110. Every quarter and half used here is exact in binary, in float as
   in double, which lets the check compare with !=. */
void PPDriverFillStep(PPDriverStep* r) {
  /* Index of the next free row in g_texts. It restarts at 0 in each fill, so the rows are reused:
     after this fill row 0 holds "t007" for SetUpName, and a following PPDriverFillSetup writes
     "t002" over it, after which PPDriverCheckStep would report "SetUpName" for this record. */
  int text = 0;
  /* Has to come before the assignments, since it would wipe them. It also gives padding, and any
     field that the fill does not name, a known zero instead of whatever the caller's memory held. */
  memset(r, 0, sizeof *r);
  /* The record states its own size as this compiler sees it. LayoutTest sets the same member
     before it reads a record back; the checks do not compare it. */
  r->size = sizeof *r;
  /* The loops below cast each array to a pointer to its element type and walk it as one flat run,
     so a single index serves whatever dimensions the header declares. The element counts are
     literals and must equal the header's total number of elements: too large a count would write
     past the array, too small a one would leave the rest at zero. */
  r->NumberInSquence = (int32_t)(101);
  { size_t j; for (j = 0; j < 4; ++j) ((double*)r->XX)[j] = (double)(102 + j + 0.25); }
  { size_t j; for (j = 0; j < 4; ++j) ((double*)r->YY)[j] = (double)(103 + j + 0.25); }
  { size_t j; for (j = 0; j < 4; ++j) ((double*)r->ZZ)[j] = (double)(104 + j + 0.25); }
  r->MaterialVPos = (double)(105 + 0.5);
  /* One of the whole numbers among the floating-point fields, with StepValue, BendLength and ODC
     below. A half here would not survive a setter that keeps the value whole, and the check after
     the round trip would name the field. */
  r->BendingSpeed = (double)(106);
  r->SetUpName = Text(g_texts[text++], 7, -1);
  /* The six tool texts share the number 8 and differ by slot, "t008_0" to "t008_5", so two entries
     that changed places would be noticed. With SetUpName before and AuxFunc after them they bring
     this fill to eight rows of g_texts, the most any fill here uses. */
  r->ToolID[0] = Text(g_texts[text++], 8, 0);
  r->ToolID[1] = Text(g_texts[text++], 8, 1);
  r->ToolID[2] = Text(g_texts[text++], 8, 2);
  r->ToolID[3] = Text(g_texts[text++], 8, 3);
  r->ToolID[4] = Text(g_texts[text++], 8, 4);
  r->ToolID[5] = Text(g_texts[text++], 8, 5);
  r->AuxFunc = Text(g_texts[text++], 9, -1);
  r->SetupIndex = (int32_t)(110);
  r->BendType = (int32_t)(111);
  r->ControlType = (int32_t)(112);
  r->StepValue = (float)(113);
  r->BendLength = (float)(114);
  r->BendAngle = (float)(115 + 0.5);
  r->Y1 = (float)(116 + 0.5);
  r->Y2 = (float)(117 + 0.5);
  r->BendDeduction = (float)(118 + 0.5);
  r->TonnageValue = (float)(119 + 0.5);
  r->ODC = (float)(120);
  r->RetractStroke = (float)(121 + 0.5);
  r->Offset = (float)(122 + 0.5);
  { size_t j; for (j = 0; j < 6; ++j) ((int32_t*)r->RayID)[j] = (int32_t)(123 + j); }
  r->PinchPointValue = (float)(124 + 0.5);
  r->DwellBG = (float)(125 + 0.5);
  r->DwellEndBend = (float)(126 + 0.5);
  r->Y1Compen = (float)(127 + 0.5);
  r->Y2Compen = (float)(128 + 0.5);
  r->X1Compen = (float)(129 + 0.5);
  r->X2Compen = (float)(130 + 0.5);
  r->R1Compen = (float)(131 + 0.5);
  r->R2Compen = (float)(132 + 0.5);
  r->Z1Compen = (float)(133 + 0.5);
  r->Z2Compen = (float)(134 + 0.5);
  r->AngleCompen = (float)(135 + 0.5);
  r->FlangeLength = (float)(136 + 0.5);
  /* From here to SequenceOrder the fields are 16 bits wide; values of 137 to 145 fit easily. As
     neighbours always differ, a field read two bytes too early or too late shows up as the wrong
     number. */
  r->CycleNo = (int16_t)(137);
  r->CoiningFlag = (int16_t)(138);
  r->Mode = (int16_t)(139);
  r->FlagAutoCompen = (int16_t)(140);
  r->BGRetractFlag = (int16_t)(141);
  r->ReturnSpeed = (int16_t)(142);
  r->BendNoBGPos = (int16_t)(143);
  r->FlagSheetMove = (int16_t)(144);
  /* ToolReverse, set next, takes only 0 and 1: place 46 is kept in the formula but reduced modulo
     2, so j = 0 gives 46 % 2 = 0, j = 1 gives 1, and the six entries alternate 0, 1, 0, 1, 0, 1. */
  r->SequenceOrder = (int16_t)(145);
  { size_t j; for (j = 0; j < 6; ++j) ((uint8_t*)r->ToolReverse)[j] = (uint8_t)((j + 46) % 2); }
  (void)text;
}

/* Compares the fields in the order of the fill and stops at the first difference, so one wrong
   field can hide later ones. The names returned are string literals and need no freeing. Apart
   from ToolID, whose entries are tested one by one, an array is reported by name without the index
   that failed. r must not be NULL. */
const char* PPDriverCheckStep(const PPDriverStep* r) {
  /* Each expected value is cast to the field's own type, the same expression as in the fill, so
     both sides went through the same conversion. Change a number in one place and it must change
     in the other. */
  if (r->NumberInSquence != (int32_t)(101)) return "NumberInSquence";
  { size_t j; for (j = 0; j < 4; ++j) if (((const double*)r->XX)[j] != (double)(102 + j + 0.25)) return "XX"; }
  { size_t j; for (j = 0; j < 4; ++j) if (((const double*)r->YY)[j] != (double)(103 + j + 0.25)) return "YY"; }
  { size_t j; for (j = 0; j < 4; ++j) if (((const double*)r->ZZ)[j] != (double)(104 + j + 0.25)) return "ZZ"; }
  if (r->MaterialVPos != (double)(105 + 0.5)) return "MaterialVPos";
  if (r->BendingSpeed != (double)(106)) return "BendingSpeed";
  if (!SameText(r->SetUpName, 7, -1)) return "SetUpName";
  /* Written out entry by entry, not as a loop, so the returned name can carry the index as a
     literal. */
  if (!SameText(r->ToolID[0], 8, 0)) return "ToolID[0]";
  if (!SameText(r->ToolID[1], 8, 1)) return "ToolID[1]";
  if (!SameText(r->ToolID[2], 8, 2)) return "ToolID[2]";
  if (!SameText(r->ToolID[3], 8, 3)) return "ToolID[3]";
  if (!SameText(r->ToolID[4], 8, 4)) return "ToolID[4]";
  if (!SameText(r->ToolID[5], 8, 5)) return "ToolID[5]";
  if (!SameText(r->AuxFunc, 9, -1)) return "AuxFunc";
  if (r->SetupIndex != (int32_t)(110)) return "SetupIndex";
  if (r->BendType != (int32_t)(111)) return "BendType";
  if (r->ControlType != (int32_t)(112)) return "ControlType";
  if (r->StepValue != (float)(113)) return "StepValue";
  if (r->BendLength != (float)(114)) return "BendLength";
  if (r->BendAngle != (float)(115 + 0.5)) return "BendAngle";
  if (r->Y1 != (float)(116 + 0.5)) return "Y1";
  if (r->Y2 != (float)(117 + 0.5)) return "Y2";
  if (r->BendDeduction != (float)(118 + 0.5)) return "BendDeduction";
  if (r->TonnageValue != (float)(119 + 0.5)) return "TonnageValue";
  if (r->ODC != (float)(120)) return "ODC";
  if (r->RetractStroke != (float)(121 + 0.5)) return "RetractStroke";
  if (r->Offset != (float)(122 + 0.5)) return "Offset";
  { size_t j; for (j = 0; j < 6; ++j) if (((const int32_t*)r->RayID)[j] != (int32_t)(123 + j)) return "RayID"; }
  if (r->PinchPointValue != (float)(124 + 0.5)) return "PinchPointValue";
  if (r->DwellBG != (float)(125 + 0.5)) return "DwellBG";
  if (r->DwellEndBend != (float)(126 + 0.5)) return "DwellEndBend";
  if (r->Y1Compen != (float)(127 + 0.5)) return "Y1Compen";
  if (r->Y2Compen != (float)(128 + 0.5)) return "Y2Compen";
  if (r->X1Compen != (float)(129 + 0.5)) return "X1Compen";
  if (r->X2Compen != (float)(130 + 0.5)) return "X2Compen";
  if (r->R1Compen != (float)(131 + 0.5)) return "R1Compen";
  if (r->R2Compen != (float)(132 + 0.5)) return "R2Compen";
  if (r->Z1Compen != (float)(133 + 0.5)) return "Z1Compen";
  if (r->Z2Compen != (float)(134 + 0.5)) return "Z2Compen";
  if (r->AngleCompen != (float)(135 + 0.5)) return "AngleCompen";
  if (r->FlangeLength != (float)(136 + 0.5)) return "FlangeLength";
  if (r->CycleNo != (int16_t)(137)) return "CycleNo";
  if (r->CoiningFlag != (int16_t)(138)) return "CoiningFlag";
  if (r->Mode != (int16_t)(139)) return "Mode";
  if (r->FlagAutoCompen != (int16_t)(140)) return "FlagAutoCompen";
  if (r->BGRetractFlag != (int16_t)(141)) return "BGRetractFlag";
  if (r->ReturnSpeed != (int16_t)(142)) return "ReturnSpeed";
  if (r->BendNoBGPos != (int16_t)(143)) return "BendNoBGPos";
  if (r->FlagSheetMove != (int16_t)(144)) return "FlagSheetMove";
  if (r->SequenceOrder != (int16_t)(145)) return "SequenceOrder";
  { size_t j; for (j = 0; j < 6; ++j) if (((const uint8_t*)r->ToolReverse)[j] != (uint8_t)((j + 46) % 2)) return "ToolReverse"; }
  /* NULL means that everything compared above agreed; size and padding are not part of that. */
  return NULL;
}

/* A function, because sizeof has to be evaluated by the C compiler in this translation unit;
   LayoutTest sets the result against its own C++ sizeof for the same struct. */
size_t PPDriverSizeOfStep(void) { return sizeof(PPDriverStep); }

/* Same numbering as for the step, starting again at 101, so equal numbers in different records
   mean nothing. Scalars here are all halves. The clearing, the size member and the reuse of
   g_texts from row 0 work as in PPDriverFillStep. */
void PPDriverFillTool(PPDriverTool* r) {
  int text = 0;
  memset(r, 0, sizeof *r);
  r->size = sizeof *r;
  /* A marker like the others, not a count of the points stored: the loop below fills all 128
     numbers of Profile, 102.25 to 229.25, whatever this says. */
  r->NumProfilePoint = (int32_t)(101);
  { size_t j; for (j = 0; j < 128; ++j) ((double*)r->Profile)[j] = (double)(102 + j + 0.25); }
  { size_t j; for (j = 0; j < 2; ++j) ((double*)r->TipPoint)[j] = (double)(103 + j + 0.25); }
  { size_t j; for (j = 0; j < 2; ++j) ((double*)r->PrmyAttachPoint)[j] = (double)(104 + j + 0.25); }
  { size_t j; for (j = 0; j < 2; ++j) ((double*)r->SlaveAttachPoint)[j] = (double)(105 + j + 0.25); }
  r->ToolHeight = (double)(106 + 0.5);
  r->ToolRealHeight = (double)(107 + 0.5);
  r->ToolWidth = (double)(108 + 0.5);
  r->Edge2ForceLine = (double)(109 + 0.5);
  r->VWidth = (double)(110 + 0.5);
  r->Angle = (double)(111 + 0.5);
  r->Radius = (double)(112 + 0.5);
  r->XAttachOffset = (double)(113 + 0.5);
  r->StepHeight = (double)(114 + 0.5);
  r->MaxThickness = (double)(115 + 0.5);
  r->MinThickness = (double)(116 + 0.5);
  r->FollowAngle = (double)(117 + 0.5);
  r->BackAngle = (double)(118 + 0.5);
  r->FrontOffset = (double)(119 + 0.5);
  r->BgEdgeMoveIn = (double)(120 + 0.5);
  r->MidPointOffset = (double)(121 + 0.5);
  r->SecondFollowAngle = (double)(122 + 0.5);
  r->TipRadius = (double)(123 + 0.5);
  r->TipOffset = (double)(124 + 0.5);
  r->VOffset = (double)(125 + 0.5);
  r->TipHeightOffset = (double)(126 + 0.5);
  r->TipAngle = (double)(127 + 0.5);
  r->VAngle = (double)(128 + 0.5);
  /* The place numbers run on from VAngle at 128, so the texts are "t029", "t030" and "t031", and
     the integers after them resume at 132. */
  r->ToolName = Text(g_texts[text++], 29, -1);
  r->ToolType = Text(g_texts[text++], 30, -1);
  r->Category = Text(g_texts[text++], 31, -1);
  r->SmallorLarger = (int32_t)(132);
  r->Flag4Die = (int32_t)(133);
  r->FollowType = (int32_t)(134);
  r->Sectional = (int32_t)(135);
  r->PunchResistance = (float)(136 + 0.5);
  r->DieResistance = (float)(137 + 0.5);
  /* Breaks the numbering on purpose of its value: place 38 would give 138, but the field gets 0.
     The memset has already left it so; the line keeps it visible beside the check that expects 0. */
  r->Reverse = 0;
  (void)text;
}

/* Mirrors PPDriverFillTool field by field, with the same rule of first difference wins. A mismatch
   anywhere in the 128 numbers of Profile is reported simply as "Profile". */
const char* PPDriverCheckTool(const PPDriverTool* r) {
  if (r->NumProfilePoint != (int32_t)(101)) return "NumProfilePoint";
  { size_t j; for (j = 0; j < 128; ++j) if (((const double*)r->Profile)[j] != (double)(102 + j + 0.25)) return "Profile"; }
  { size_t j; for (j = 0; j < 2; ++j) if (((const double*)r->TipPoint)[j] != (double)(103 + j + 0.25)) return "TipPoint"; }
  { size_t j; for (j = 0; j < 2; ++j) if (((const double*)r->PrmyAttachPoint)[j] != (double)(104 + j + 0.25)) return "PrmyAttachPoint"; }
  { size_t j; for (j = 0; j < 2; ++j) if (((const double*)r->SlaveAttachPoint)[j] != (double)(105 + j + 0.25)) return "SlaveAttachPoint"; }
  if (r->ToolHeight != (double)(106 + 0.5)) return "ToolHeight";
  if (r->ToolRealHeight != (double)(107 + 0.5)) return "ToolRealHeight";
  if (r->ToolWidth != (double)(108 + 0.5)) return "ToolWidth";
  if (r->Edge2ForceLine != (double)(109 + 0.5)) return "Edge2ForceLine";
  if (r->VWidth != (double)(110 + 0.5)) return "VWidth";
  if (r->Angle != (double)(111 + 0.5)) return "Angle";
  if (r->Radius != (double)(112 + 0.5)) return "Radius";
  if (r->XAttachOffset != (double)(113 + 0.5)) return "XAttachOffset";
  if (r->StepHeight != (double)(114 + 0.5)) return "StepHeight";
  if (r->MaxThickness != (double)(115 + 0.5)) return "MaxThickness";
  if (r->MinThickness != (double)(116 + 0.5)) return "MinThickness";
  if (r->FollowAngle != (double)(117 + 0.5)) return "FollowAngle";
  if (r->BackAngle != (double)(118 + 0.5)) return "BackAngle";
  if (r->FrontOffset != (double)(119 + 0.5)) return "FrontOffset";
  if (r->BgEdgeMoveIn != (double)(120 + 0.5)) return "BgEdgeMoveIn";
  if (r->MidPointOffset != (double)(121 + 0.5)) return "MidPointOffset";
  if (r->SecondFollowAngle != (double)(122 + 0.5)) return "SecondFollowAngle";
  if (r->TipRadius != (double)(123 + 0.5)) return "TipRadius";
  if (r->TipOffset != (double)(124 + 0.5)) return "TipOffset";
  if (r->VOffset != (double)(125 + 0.5)) return "VOffset";
  if (r->TipHeightOffset != (double)(126 + 0.5)) return "TipHeightOffset";
  if (r->TipAngle != (double)(127 + 0.5)) return "TipAngle";
  if (r->VAngle != (double)(128 + 0.5)) return "VAngle";
  if (!SameText(r->ToolName, 29, -1)) return "ToolName";
  if (!SameText(r->ToolType, 30, -1)) return "ToolType";
  if (!SameText(r->Category, 31, -1)) return "Category";
  if (r->SmallorLarger != (int32_t)(132)) return "SmallorLarger";
  if (r->Flag4Die != (int32_t)(133)) return "Flag4Die";
  if (r->FollowType != (int32_t)(134)) return "FollowType";
  if (r->Sectional != (int32_t)(135)) return "Sectional";
  if (r->PunchResistance != (float)(136 + 0.5)) return "PunchResistance";
  if (r->DieResistance != (float)(137 + 0.5)) return "DieResistance";
  if (r->Reverse != 0) return "Reverse";
  return NULL;
}

size_t PPDriverSizeOfTool(void) { return sizeof(PPDriverTool); }

/* The shortest of the fills. The three texts take places 2 to 4, "t002" to "t004", between the
   integers 101 and 105, and occupy the first three rows of g_texts. */
void PPDriverFillSetup(PPDriverSetup* r) {
  int text = 0;
  memset(r, 0, sizeof *r);
  r->size = sizeof *r;
  r->ControlType = (int32_t)(101);
  r->SetupName = Text(g_texts[text++], 2, -1);
  r->MachineModel = Text(g_texts[text++], 3, -1);
  r->UserMachineName = Text(g_texts[text++], 4, -1);
  r->SetupIndex = (int32_t)(105);
  /* A float given 106.5, which float holds exactly, so it compares equal even after passing
     through a double. */
  r->BendingCoefficient = (float)(106 + 0.5);
  (void)text;
}

/* Expects exactly the six values of PPDriverFillSetup. A text pointer that is NULL or leads to
   other characters is reported under its field's name, through SameText. */
const char* PPDriverCheckSetup(const PPDriverSetup* r) {
  if (r->ControlType != (int32_t)(101)) return "ControlType";
  if (!SameText(r->SetupName, 2, -1)) return "SetupName";
  if (!SameText(r->MachineModel, 3, -1)) return "MachineModel";
  if (!SameText(r->UserMachineName, 4, -1)) return "UserMachineName";
  if (r->SetupIndex != (int32_t)(105)) return "SetupIndex";
  if (r->BendingCoefficient != (float)(106 + 0.5)) return "BendingCoefficient";
  return NULL;
}

size_t PPDriverSizeOfSetup(void) { return sizeof(PPDriverSetup); }

/* By far the largest record: the two beam profiles alone are 6144 doubles each, about 96 KiB
   together with eight-byte doubles. Keep it off small stacks; LayoutTest allocates its records on
   the heap. */
void PPDriverFillMachine(PPDriverMachine* r) {
  int text = 0;
  memset(r, 0, sizeof *r);
  r->size = sizeof *r;
  r->CylinderNumber = (int32_t)(101);
  r->Tonnage = (double)(102 + 0.5);
  r->MinTonnage = (double)(103 + 0.5);
  r->FrameTightness = (double)(104 + 0.5);
  r->OriginPressure = (double)(105 + 0.5);
  r->MaxPressure = (double)(106 + 0.5);
  r->MaxBendingLength = (double)(107 + 0.5);
  r->MaxStrokeHeight = (double)(108 + 0.5);
  r->OpenHeight = (double)(109 + 0.5);
  r->SignificantHeight = (double)(110 + 0.5);
  r->LowerBeamHeight = (double)(111 + 0.5);
  r->MainBeamSpan = (double)(112 + 0.5);
  r->SignifcantSpan = (double)(113 + 0.5);
  /* The two profiles set next run from 115.25 to 6258.25 and from 116.25 to 6259.25. Their ranges
     overlap, but at the same index they differ by one, so reading one profile in place of the
     other fails at the first element. */
  r->MainBodyDepth = (double)(114 + 0.5);
  { size_t j; for (j = 0; j < 6144; ++j) ((double*)r->UpBeamProfile)[j] = (double)(115 + j + 0.25); }
  { size_t j; for (j = 0; j < 6144; ++j) ((double*)r->LowBeamProfile)[j] = (double)(116 + j + 0.25); }
  { size_t j; for (j = 0; j < 2; ++j) ((double*)r->UpBeamAttach)[j] = (double)(117 + j + 0.25); }
  { size_t j; for (j = 0; j < 2; ++j) ((double*)r->LowBeamAttach)[j] = (double)(118 + j + 0.25); }
  r->ClampLength = (double)(119 + 0.5);
  r->ClampPitch = (double)(120 + 0.5);
  r->DefaultPHLLength = (double)(121 + 0.5);
  r->DefaultPHLPitch = (double)(122 + 0.5);
  { size_t j; for (j = 0; j < 128; ++j) ((double*)r->PHLProfile)[j] = (double)(123 + j + 0.25); }
  { size_t j; for (j = 0; j < 2; ++j) ((double*)r->PHLTopAttach)[j] = (double)(124 + j + 0.25); }
  { size_t j; for (j = 0; j < 4; ++j) ((double*)r->PHLPunchAttach)[j] = (double)(125 + j + 0.25); }
  { size_t j; for (j = 0; j < 4; ++j) ((double*)r->PHLClampAttach)[j] = (double)(126 + j + 0.25); }
  { size_t j; for (j = 0; j < 128; ++j) ((double*)r->ClampProfile)[j] = (double)(127 + j + 0.25); }
  { size_t j; for (j = 0; j < 2; ++j) ((double*)r->ClampAttach)[j] = (double)(128 + j + 0.25); }
  /* Five texts, places 29 to 33. UserMachineName is "t029" here but "t004" in the setup record,
     since the number follows the place in the struct and not the field's name. */
  r->UserMachineName = Text(g_texts[text++], 29, -1);
  r->MachineName = Text(g_texts[text++], 30, -1);
  r->CtrlSystem = Text(g_texts[text++], 31, -1);
  r->FingerType = Text(g_texts[text++], 32, -1);
  r->ProtocolBoard = Text(g_texts[text++], 33, -1);
  r->BlockInUpBeam = (int32_t)(134);
  r->BlockInLowBeam = (int32_t)(135);
  { size_t j; for (j = 0; j < 96; ++j) ((float*)r->ExtrusionVectorBlockOfUpBeam)[j] = (float)(136 + j + 0.25); }
  { size_t j; for (j = 0; j < 96; ++j) ((float*)r->ExtrusionVectorBlockOfLowerBeam)[j] = (float)(137 + j + 0.25); }
  { size_t j; for (j = 0; j < 32; ++j) ((int32_t*)r->NumUpBeamPoint)[j] = (int32_t)(138 + j); }
  { size_t j; for (j = 0; j < 32; ++j) ((int32_t*)r->NumLowerBeamPoint)[j] = (int32_t)(139 + j); }
  r->NumPHLPoint = (int32_t)(140);
  r->NumClampPoint = (int32_t)(141);
  /* This field and the next leave the numbering, which would have given 142 and 143, and take 0
     and 1. The back gauge's LengthUnit does not follow suit: it gets its place number, 121. */
  r->LengthUnit = 0;
  r->clampAtCerter = 1;
  (void)text;
}

/* Walks the large arrays in full, so a single wrong element among thousands is enough to return
   that array's name. The order follows the fill, and a fault in an early field is reported before
   the profiles are read. */
const char* PPDriverCheckMachine(const PPDriverMachine* r) {
  if (r->CylinderNumber != (int32_t)(101)) return "CylinderNumber";
  if (r->Tonnage != (double)(102 + 0.5)) return "Tonnage";
  if (r->MinTonnage != (double)(103 + 0.5)) return "MinTonnage";
  if (r->FrameTightness != (double)(104 + 0.5)) return "FrameTightness";
  if (r->OriginPressure != (double)(105 + 0.5)) return "OriginPressure";
  if (r->MaxPressure != (double)(106 + 0.5)) return "MaxPressure";
  if (r->MaxBendingLength != (double)(107 + 0.5)) return "MaxBendingLength";
  if (r->MaxStrokeHeight != (double)(108 + 0.5)) return "MaxStrokeHeight";
  if (r->OpenHeight != (double)(109 + 0.5)) return "OpenHeight";
  if (r->SignificantHeight != (double)(110 + 0.5)) return "SignificantHeight";
  if (r->LowerBeamHeight != (double)(111 + 0.5)) return "LowerBeamHeight";
  if (r->MainBeamSpan != (double)(112 + 0.5)) return "MainBeamSpan";
  if (r->SignifcantSpan != (double)(113 + 0.5)) return "SignifcantSpan";
  if (r->MainBodyDepth != (double)(114 + 0.5)) return "MainBodyDepth";
  { size_t j; for (j = 0; j < 6144; ++j) if (((const double*)r->UpBeamProfile)[j] != (double)(115 + j + 0.25)) return "UpBeamProfile"; }
  { size_t j; for (j = 0; j < 6144; ++j) if (((const double*)r->LowBeamProfile)[j] != (double)(116 + j + 0.25)) return "LowBeamProfile"; }
  { size_t j; for (j = 0; j < 2; ++j) if (((const double*)r->UpBeamAttach)[j] != (double)(117 + j + 0.25)) return "UpBeamAttach"; }
  { size_t j; for (j = 0; j < 2; ++j) if (((const double*)r->LowBeamAttach)[j] != (double)(118 + j + 0.25)) return "LowBeamAttach"; }
  if (r->ClampLength != (double)(119 + 0.5)) return "ClampLength";
  if (r->ClampPitch != (double)(120 + 0.5)) return "ClampPitch";
  if (r->DefaultPHLLength != (double)(121 + 0.5)) return "DefaultPHLLength";
  if (r->DefaultPHLPitch != (double)(122 + 0.5)) return "DefaultPHLPitch";
  { size_t j; for (j = 0; j < 128; ++j) if (((const double*)r->PHLProfile)[j] != (double)(123 + j + 0.25)) return "PHLProfile"; }
  { size_t j; for (j = 0; j < 2; ++j) if (((const double*)r->PHLTopAttach)[j] != (double)(124 + j + 0.25)) return "PHLTopAttach"; }
  { size_t j; for (j = 0; j < 4; ++j) if (((const double*)r->PHLPunchAttach)[j] != (double)(125 + j + 0.25)) return "PHLPunchAttach"; }
  { size_t j; for (j = 0; j < 4; ++j) if (((const double*)r->PHLClampAttach)[j] != (double)(126 + j + 0.25)) return "PHLClampAttach"; }
  { size_t j; for (j = 0; j < 128; ++j) if (((const double*)r->ClampProfile)[j] != (double)(127 + j + 0.25)) return "ClampProfile"; }
  { size_t j; for (j = 0; j < 2; ++j) if (((const double*)r->ClampAttach)[j] != (double)(128 + j + 0.25)) return "ClampAttach"; }
  if (!SameText(r->UserMachineName, 29, -1)) return "UserMachineName";
  if (!SameText(r->MachineName, 30, -1)) return "MachineName";
  if (!SameText(r->CtrlSystem, 31, -1)) return "CtrlSystem";
  if (!SameText(r->FingerType, 32, -1)) return "FingerType";
  if (!SameText(r->ProtocolBoard, 33, -1)) return "ProtocolBoard";
  if (r->BlockInUpBeam != (int32_t)(134)) return "BlockInUpBeam";
  if (r->BlockInLowBeam != (int32_t)(135)) return "BlockInLowBeam";
  { size_t j; for (j = 0; j < 96; ++j) if (((const float*)r->ExtrusionVectorBlockOfUpBeam)[j] != (float)(136 + j + 0.25)) return "ExtrusionVectorBlockOfUpBeam"; }
  { size_t j; for (j = 0; j < 96; ++j) if (((const float*)r->ExtrusionVectorBlockOfLowerBeam)[j] != (float)(137 + j + 0.25)) return "ExtrusionVectorBlockOfLowerBeam"; }
  { size_t j; for (j = 0; j < 32; ++j) if (((const int32_t*)r->NumUpBeamPoint)[j] != (int32_t)(138 + j)) return "NumUpBeamPoint"; }
  { size_t j; for (j = 0; j < 32; ++j) if (((const int32_t*)r->NumLowerBeamPoint)[j] != (int32_t)(139 + j)) return "NumLowerBeamPoint"; }
  if (r->NumPHLPoint != (int32_t)(140)) return "NumPHLPoint";
  if (r->NumClampPoint != (int32_t)(141)) return "NumClampPoint";
  /* These two expect the fixed 0 and 1 of the fill, not a place number; a change to either has to
     be made in both functions. */
  if (r->LengthUnit != 0) return "LengthUnit";
  if (r->clampAtCerter != 1) return "clampAtCerter";
  return NULL;
}

size_t PPDriverSizeOfMachine(void) { return sizeof(PPDriverMachine); }

/* Numbers run from 101 for Num to 128 for NumMotorPoint without exception. The three profiles hold
   192 doubles each and the direction arrays three each, for example BodyDir with 112.25, 113.25
   and 114.25. */
void PPDriverFillBackGauge(PPDriverBackGauge* r) {
  int text = 0;
  memset(r, 0, sizeof *r);
  r->size = sizeof *r;
  r->Num = (int32_t)(101);
  r->FingerWidth = (double)(102 + 0.5);
  r->FingerThickness = (double)(103 + 0.5);
  r->FingerVLower = (double)(104 + 0.5);
  r->FingerVUpper = (double)(105 + 0.5);
  r->FingerContactMin = (double)(106 + 0.5);
  r->YRangeMin = (double)(107 + 0.5);
  r->YRangeMax = (double)(108 + 0.5);
  r->ZRangeMin = (double)(109 + 0.5);
  r->ZRangeMax = (double)(110 + 0.5);
  { size_t j; for (j = 0; j < 192; ++j) ((double*)r->BodyProfile)[j] = (double)(111 + j + 0.25); }
  { size_t j; for (j = 0; j < 3; ++j) ((double*)r->BodyDir)[j] = (double)(112 + j + 0.25); }
  { size_t j; for (j = 0; j < 192; ++j) ((double*)r->FingerProfile)[j] = (double)(113 + j + 0.25); }
  { size_t j; for (j = 0; j < 3; ++j) ((double*)r->FingerDir)[j] = (double)(114 + j + 0.25); }
  { size_t j; for (j = 0; j < 192; ++j) ((double*)r->MotorProfile)[j] = (double)(115 + j + 0.25); }
  { size_t j; for (j = 0; j < 3; ++j) ((double*)r->MotorDir)[j] = (double)(116 + j + 0.25); }
  /* "t017" and "t018", following MotorDir at 116. FingerType also exists in the machine record,
     where it is "t032". */
  r->ControlSystem = Text(g_texts[text++], 17, -1);
  r->FingerType = Text(g_texts[text++], 18, -1);
  r->NumberOfAxis = (int32_t)(119);
  r->AdjustmentMethod = (int32_t)(120);
  r->LengthUnit = (int32_t)(121);
  r->FingerAdjustLocation = (int32_t)(122);
  r->FingerAdjustHeight = (int32_t)(123);
  r->FingerHLeft = (int32_t)(124);
  r->FingerHRight = (int32_t)(125);
  /* The three point counts are place markers too, 126 to 128, and are not derived from the 192
     numbers written into each profile. */
  r->NumBodyPoint = (int32_t)(126);
  r->NumFingerPoint = (int32_t)(127);
  r->NumMotorPoint = (int32_t)(128);
  (void)text;
}

/* Counterpart of PPDriverFillBackGauge. Since neighbouring integers differ by one, two of them
   exchanged on the way through the library are caught at the first of the pair. */
const char* PPDriverCheckBackGauge(const PPDriverBackGauge* r) {
  if (r->Num != (int32_t)(101)) return "Num";
  if (r->FingerWidth != (double)(102 + 0.5)) return "FingerWidth";
  if (r->FingerThickness != (double)(103 + 0.5)) return "FingerThickness";
  if (r->FingerVLower != (double)(104 + 0.5)) return "FingerVLower";
  if (r->FingerVUpper != (double)(105 + 0.5)) return "FingerVUpper";
  if (r->FingerContactMin != (double)(106 + 0.5)) return "FingerContactMin";
  if (r->YRangeMin != (double)(107 + 0.5)) return "YRangeMin";
  if (r->YRangeMax != (double)(108 + 0.5)) return "YRangeMax";
  if (r->ZRangeMin != (double)(109 + 0.5)) return "ZRangeMin";
  if (r->ZRangeMax != (double)(110 + 0.5)) return "ZRangeMax";
  { size_t j; for (j = 0; j < 192; ++j) if (((const double*)r->BodyProfile)[j] != (double)(111 + j + 0.25)) return "BodyProfile"; }
  { size_t j; for (j = 0; j < 3; ++j) if (((const double*)r->BodyDir)[j] != (double)(112 + j + 0.25)) return "BodyDir"; }
  { size_t j; for (j = 0; j < 192; ++j) if (((const double*)r->FingerProfile)[j] != (double)(113 + j + 0.25)) return "FingerProfile"; }
  { size_t j; for (j = 0; j < 3; ++j) if (((const double*)r->FingerDir)[j] != (double)(114 + j + 0.25)) return "FingerDir"; }
  { size_t j; for (j = 0; j < 192; ++j) if (((const double*)r->MotorProfile)[j] != (double)(115 + j + 0.25)) return "MotorProfile"; }
  { size_t j; for (j = 0; j < 3; ++j) if (((const double*)r->MotorDir)[j] != (double)(116 + j + 0.25)) return "MotorDir"; }
  if (!SameText(r->ControlSystem, 17, -1)) return "ControlSystem";
  if (!SameText(r->FingerType, 18, -1)) return "FingerType";
  if (r->NumberOfAxis != (int32_t)(119)) return "NumberOfAxis";
  if (r->AdjustmentMethod != (int32_t)(120)) return "AdjustmentMethod";
  if (r->LengthUnit != (int32_t)(121)) return "LengthUnit";
  if (r->FingerAdjustLocation != (int32_t)(122)) return "FingerAdjustLocation";
  if (r->FingerAdjustHeight != (int32_t)(123)) return "FingerAdjustHeight";
  if (r->FingerHLeft != (int32_t)(124)) return "FingerHLeft";
  if (r->FingerHRight != (int32_t)(125)) return "FingerHRight";
  if (r->NumBodyPoint != (int32_t)(126)) return "NumBodyPoint";
  if (r->NumFingerPoint != (int32_t)(127)) return "NumFingerPoint";
  if (r->NumMotorPoint != (int32_t)(128)) return "NumMotorPoint";
  return NULL;
}

size_t PPDriverSizeOfBackGauge(void) { return sizeof(PPDriverBackGauge); }
