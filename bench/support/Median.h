// The median of a benchmark's per-iteration figures (the upper one of the
// middle two for an even count); 0 for none.
#ifndef PPDRIVER_BENCH_SUPPORT_MEDIAN_H
#define PPDRIVER_BENCH_SUPPORT_MEDIAN_H

#include <algorithm>
#include <vector>

namespace bench {

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace bench

#endif
