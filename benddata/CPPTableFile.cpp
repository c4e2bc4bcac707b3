/*
 * Defines the virtual destructor out of line; the record holds only numbers.
 */
#include "benddata/CPPTableFile.h"

CPPTableFile::~CPPTableFile() = default;
