/*
 * Defines the virtual destructor out of line; both tables are plain members.
 */
#include "benddata/CPPRadiusTables.h"

CPPRadiusTables::~CPPRadiusTables() = default;
