/* The layout of the C interface's structs as the C compiler has it, and records built and checked by C
 * code (CLayout.c), for LayoutTest.cpp. */
#ifndef PPDRIVER_TESTS_CAPI_CLAYOUT_H
#define PPDRIVER_TESTS_CAPI_CLAYOUT_H

#include <stddef.h>

#include "ppdriver/ppdriver_c.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One entry per struct (field "", value its size) and per field (value its offset), with the header's
 * number for it (PPDRIVER_C_SIZES, PPDRIVER_C_FIELDS). */
typedef struct PPDriverLayoutEntry {
  const char* type;
  const char* field;
  size_t value;
  size_t documented;
} PPDriverLayoutEntry;

const PPDriverLayoutEntry* PPDriverLayoutInC(size_t* count);

/* Every field of the record a value of its own; the texts stay valid until the next fill. */
void PPDriverFillStep(PPDriverStep* step);
void PPDriverFillTool(PPDriverTool* tool);
void PPDriverFillSetup(PPDriverSetup* setup);
void PPDriverFillMachine(PPDriverMachine* machine);
void PPDriverFillBackGauge(PPDriverBackGauge* gauge);

/* NULL when every field holds the value the fill gives it, else the first field's name that does not. */
const char* PPDriverCheckStep(const PPDriverStep* step);
const char* PPDriverCheckTool(const PPDriverTool* tool);
const char* PPDriverCheckSetup(const PPDriverSetup* setup);
const char* PPDriverCheckMachine(const PPDriverMachine* machine);
const char* PPDriverCheckBackGauge(const PPDriverBackGauge* gauge);

/* sizeof each struct, as the C compiler has it. */
size_t PPDriverSizeOfStep(void);
size_t PPDriverSizeOfTool(void);
size_t PPDriverSizeOfSetup(void);
size_t PPDriverSizeOfMachine(void);
size_t PPDriverSizeOfBackGauge(void);

#ifdef __cplusplus
}
#endif

#endif
