/*
 * Defines the virtual destructor out of line; the tables are plain arrays.
 */
#include "benddata/CPPAngleTables.h"

CPPAngleTables::~CPPAngleTables() = default;
