/*
 * Converts a length to millimetres and words the message when it exceeds a limit.
 */
#include "job/JobLimits.h"

#include <cmath>

#include "input/JsonInput.h"

namespace pp {

std::string LengthOutsideRange(double given, int32_t unit, double limitMm) {
  const double mm = unit == 1 ? given * kMillimetresPerInch : given;
  // With a limit of 32767, 1290 inch (32766 mm) passes and 1291 inch does not.
  if (!(std::fabs(mm) > limitMm)) return std::string();
  return NumberText(given) + (unit == 1 ? " inch (" + NumberText(mm) + " mm)" : " mm") +
         " is outside the field's range of " + NumberText(-limitMm) + ".." + NumberText(limitMm) + " mm";
}

}  // namespace pp
