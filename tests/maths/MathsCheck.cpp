// maths_check: checks the correctly rounded functions of benddata/PortableMath.h
// against MPFR, on each function's edges and the first COUNT arguments of its
// fixed sample (tests/support/MathSamples.h). For each argument it compares
// with MPFR's correctly rounded result the function's result, the careful
// stage's result alone (MathStages.h), and it measures the error of the quick
// stage's approximation. It also checks the constants of
// benddata/MathConstants.h and the digests the portable tests compare with.
// With --every-reachable it then checks the two sets of arguments the bend
// calculation reaches that are small enough to check whole: the sine at half
// of every single-precision bend angle from 20 to 180 degrees, and the
// single-precision sine and cosine at half the turn of every single-precision
// bend angle from 20 to 175 degrees (the elongation check).
//
//   maths_check [--count COUNT] [--threads THREADS] [--every-reachable] [FUNCTION...]
//
// FUNCTION is a name of CheckedFunctions() (all when none is given); COUNT is
// 1,000,000 unless given. Prints one line per function and exits 0 when no
// result is misrounded, the careful stage decided every argument and the
// constants and digests are right; 1 otherwise; 2 on a wrong command line.
#include <mpfr.h>

#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "benddata/BendAngleConstants.h"
#include "benddata/MathConstants.h"
#include "benddata/MathStages.h"
#include "support/MathSamples.h"

namespace {

using pp::maths::MathFunction;

// MPFR's result for `function` at x, rounded to nearest in the function's
// format (subnormal numbers included); with `precision` bits and no format
// limits when `exact` asks for the true value.
struct Mpfr {
  mpfr_t argument, value;
  Mpfr() {
    mpfr_init2(argument, 53);
    mpfr_init2(value, 400);
  }
  ~Mpfr() {
    mpfr_clear(argument);
    mpfr_clear(value);
  }
  int Evaluate(MathFunction function, double x) {
    mpfr_set_d(argument, x, MPFR_RNDN);
    switch (function) {
      case MathFunction::kSin:
      case MathFunction::kSinOfSingle:
        return mpfr_sin(value, argument, MPFR_RNDN);
      case MathFunction::kCosOfSingle:
        return mpfr_cos(value, argument, MPFR_RNDN);
      case MathFunction::kTan:
        return mpfr_tan(value, argument, MPFR_RNDN);
      case MathFunction::kTenToThe:
        return mpfr_exp10(value, argument, MPFR_RNDN);
      case MathFunction::kCube:
        return mpfr_pow_ui(value, argument, 3, MPFR_RNDN);
      case MathFunction::kFourthPower:
        return mpfr_pow_ui(value, argument, 4, MPFR_RNDN);
    }
    return 0;
  }
  double Rounded(MathFunction function, double x) {
    const bool single = pp::maths::RoundsToSingle(function);
    mpfr_set_prec(value, single ? 24 : 53);
    mpfr_set_emin(single ? -148 : -1073);
    mpfr_set_emax(single ? 128 : 1024);
    int inexact = Evaluate(function, x);
    inexact = mpfr_check_range(value, inexact, MPFR_RNDN);
    mpfr_subnormalize(value, inexact, MPFR_RNDN);
    const double result = single ? mpfr_get_flt(value, MPFR_RNDN) : mpfr_get_d(value, MPFR_RNDN);
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    return result;
  }
  // |approximation - f(x)| / |f(x)|, or -1 where it cannot be measured.
  double RelativeError(MathFunction function, double x, const pp::maths::QuickApproximation& approximation) {
    if (approximation.value.hi == 0 || !std::isfinite(approximation.value.hi)) return -1;
    mpfr_set_prec(value, 400);
    Evaluate(function, x);
    if (mpfr_zero_p(value) || !mpfr_number_p(value)) return -1;
    mpfr_div_2si(value, value, approximation.exponent, MPFR_RNDN);
    mpfr_t difference;
    mpfr_init2(difference, 400);
    mpfr_sub_d(difference, value, approximation.value.hi, MPFR_RNDN);
    mpfr_sub_d(difference, difference, approximation.value.lo, MPFR_RNDN);
    mpfr_div(difference, difference, value, MPFR_RNDN);
    const double error = std::fabs(mpfr_get_d(difference, MPFR_RNDN));
    mpfr_clear(difference);
    return error;
  }
};

bool SameResult(double a, double b) {
  if (a != a || b != b) return a != a && b != b;
  uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y;
}

double MpfrResult(MathFunction function, double x) {
  thread_local Mpfr mpfr;
  return mpfr.Rounded(function, x);
}

struct Tally {
  uint64_t checked = 0;
  uint64_t misrounded = 0;
  uint64_t carefulMisrounded = 0;
  uint64_t quickUndecided = 0;
  uint64_t carefulUndecided = 0;
  double largestQuickError = 0;
  std::vector<std::string> examples;

  void Add(const Tally& other) {
    checked += other.checked;
    misrounded += other.misrounded;
    carefulMisrounded += other.carefulMisrounded;
    quickUndecided += other.quickUndecided;
    carefulUndecided += other.carefulUndecided;
    if (other.largestQuickError > largestQuickError) largestQuickError = other.largestQuickError;
    for (const std::string& example : other.examples) {
      if (examples.size() < 5) examples.push_back(example);
    }
  }
};

void Check(MathFunction function, double x, Mpfr* mpfr, Tally* tally) {
  const double want = mpfr->Rounded(function, x);
  const double got = pp::test::PortableMathResult(function, x);
  bool decided = false;
  const double careful = pp::maths::CarefulStage(function, x, &decided);
  double quick = 0;
  pp::maths::QuickApproximation approximation;
  const bool quickDecided = pp::maths::QuickStage(function, x, &quick, &approximation);
  ++tally->checked;
  char example[200];
  if (!SameResult(got, want)) {
    ++tally->misrounded;
    std::snprintf(example, sizeof example, "at %a: %a, MPFR %a", x, got, want);
    if (tally->examples.size() < 5) tally->examples.push_back(example);
  }
  if (!SameResult(careful, want)) {
    ++tally->carefulMisrounded;
    std::snprintf(example, sizeof example, "careful stage at %a: %a, MPFR %a", x, careful, want);
    if (tally->examples.size() < 5) tally->examples.push_back(example);
  }
  if (quickDecided && !SameResult(quick, want)) {
    // The public result would be wrong too; counted there.
    std::snprintf(example, sizeof example, "quick stage at %a: %a, MPFR %a", x, quick, want);
    if (tally->examples.size() < 5) tally->examples.push_back(example);
  }
  if (!quickDecided) ++tally->quickUndecided;
  if (!decided) ++tally->carefulUndecided;
  const double error = mpfr->RelativeError(function, x, approximation);
  if (error > tally->largestQuickError) tally->largestQuickError = error;
}

// Checks `function` at argument(i) for i in [0, count), and at its edges
// when `edges` says so.
template <class Argument>
Tally CheckFunction(MathFunction function, uint64_t count, bool edges, unsigned threads, Argument argument) {
  Tally total;
  std::mutex mutex;
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      Mpfr mpfr;
      Tally tally;
      if (t == 0 && edges) {
        for (double x : pp::test::EdgeArguments(function)) Check(function, x, &mpfr, &tally);
      }
      for (uint64_t i = t; i < count; i += threads) Check(function, argument(i), &mpfr, &tally);
      mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);  // the thread's constants
      std::lock_guard<std::mutex> lock(mutex);
      total.Add(tally);
    });
  }
  for (std::thread& worker : workers) worker.join();
  return total;
}

// The single-precision numbers from `low` to `high`, in order.
struct EverySingle {
  uint32_t first;
  uint64_t count;
  EverySingle(float low, float high) {
    uint32_t last;
    std::memcpy(&first, &low, sizeof first);
    std::memcpy(&last, &high, sizeof last);
    count = last - first + 1;
  }
  float operator()(uint64_t i) const {
    const uint32_t bits = first + static_cast<uint32_t>(i);
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
  }
};

// Each table of MathConstants.h against MPFR: the whole-number tables the
// constant times 2^bits cut toward zero, the double-doubles rounded twice.
bool ConstantsAreRight() {
  mpfr_t pi, c, t;
  mpfr_inits2(3000, pi, c, t, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(pi, MPFR_RNDN);
  bool right = true;
  const auto words = [&](const char* name, const uint32_t* table, int count, int bits) {
    mpfr_mul_2si(t, c, bits, MPFR_RNDN);
    mpfr_floor(t, t);
    for (int i = count - 1; i >= 0; --i) {
      mpfr_t word;
      mpfr_init2(word, 3000);
      mpfr_div_2si(word, t, 32 * i, MPFR_RNDN);
      mpfr_floor(word, word);
      mpfr_fmod_ui(word, word, 4294967296ul, MPFR_RNDN);
      const unsigned long expected = mpfr_get_ui(word, MPFR_RNDN);
      mpfr_clear(word);
      if (expected != table[count - 1 - i]) {
        std::printf("constant %s: word %d is %08" PRIx32 ", MPFR %08lx\n", name, count - 1 - i, table[count - 1 - i],
                    expected);
        right = false;
        break;
      }
    }
  };
  const auto doubleDouble = [&](const char* name, pp::maths::DoubleDouble value) {
    const double hi = mpfr_get_d(c, MPFR_RNDN);
    mpfr_sub_d(t, c, hi, MPFR_RNDN);
    const double lo = mpfr_get_d(t, MPFR_RNDN);
    if (hi != value.hi || lo != value.lo) {
      std::printf("constant %s: %a %a, MPFR %a %a\n", name, value.hi, value.lo, hi, lo);
      right = false;
    }
  };
  mpfr_ui_div(c, 2, pi, MPFR_RNDN);
  words("2/pi", pp::maths::kTwoOverPi, pp::maths::kTwoOverPiWords, 32 * pp::maths::kTwoOverPiWords);
  mpfr_div_ui(c, pi, 2, MPFR_RNDN);
  words("pi/2", pp::maths::kHalfPi, pp::maths::kHalfPiWords, pp::maths::kHalfPiFractionBits);
  doubleDouble("pi/2", pp::maths::kHalfPiDD);
  mpfr_set_ui(c, 10, MPFR_RNDN);
  mpfr_log2(c, c, MPFR_RNDN);
  words("log2(10)", pp::maths::kLog2Of10, pp::maths::kLog2Of10Words, pp::maths::kLog2Of10FractionBits);
  doubleDouble("log2(10)", pp::maths::kLog2Of10DD);
  mpfr_const_log2(c, MPFR_RNDN);
  words("ln 2", pp::maths::kLn2, pp::maths::kLn2Words, pp::maths::kLn2FractionBits);
  doubleDouble("ln 2", pp::maths::kLn2DD);
  mpfr_clears(pi, c, t, static_cast<mpfr_ptr>(nullptr));
  return right;
}

std::string Thousands(uint64_t n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return digits;
}

}  // namespace

int main(int argc, char** argv) {
  uint64_t count = 1000000;
  unsigned threads = 1;
  bool everyReachable = false;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--every-reachable") {
      everyReachable = true;
    } else if ((arg == "--count" || arg == "--threads") && i + 1 < argc) {
      const unsigned long long value = std::strtoull(argv[++i], nullptr, 10);
      if (arg == "--count") count = value;
      else threads = value > 0 ? static_cast<unsigned>(value) : 1;
    } else if (!arg.empty() && arg[0] != '-') {
      names.push_back(arg);
    } else {
      std::fprintf(stderr, "usage: maths_check [--count COUNT] [--threads THREADS] [--every-reachable] [FUNCTION...]\n");
      return 2;
    }
  }
  if (threads > 1 && !mpfr_buildopt_tls_p()) {
    std::fprintf(stderr, "maths_check: this MPFR is not thread-safe; checking with one thread\n");
    threads = 1;
  }
  bool right = ConstantsAreRight();
  bool any = false;
  for (const pp::test::CheckedFunction& f : pp::test::CheckedFunctions()) {
    bool chosen = names.empty();
    for (const std::string& name : names) chosen = chosen || name == f.name;
    if (!chosen) continue;
    any = true;
    const Tally tally = CheckFunction(f.function, count, true, threads,
                                      [&f](uint64_t i) { return pp::test::SampleArgument(f.function, i); });
    const uint64_t recorded = pp::test::RecordedDigest(f.function);
    const uint64_t mpfrDigest = pp::test::ResultDigest(f.function, MpfrResult);
    const bool digestRight = mpfrDigest == recorded;
    const double bound = f.function == MathFunction::kCube || f.function == MathFunction::kFourthPower
                             ? pp::maths::kQuickPowerBound
                             : pp::maths::kQuickBound;
    std::printf("%s: %s arguments (%s of the sample and the edges), misrounded %s (careful stage alone %s); "
                "left to the careful stage %s, undecided there %s; largest quick-stage error 2^%.1f (bound 2^%.0f); "
                "recorded digest %s\n",
                f.name, Thousands(tally.checked).c_str(), Thousands(count).c_str(),
                Thousands(tally.misrounded).c_str(), Thousands(tally.carefulMisrounded).c_str(),
                Thousands(tally.quickUndecided).c_str(), Thousands(tally.carefulUndecided).c_str(),
                tally.largestQuickError > 0 ? std::log2(tally.largestQuickError) : -INFINITY, std::log2(bound),
                digestRight ? "confirmed" : ("wrong: MPFR's results give " + std::to_string(mpfrDigest)).c_str());
    for (const std::string& example : tally.examples) std::printf("  %s\n", example.c_str());
    std::fflush(stdout);
    right = right && digestRight && tally.misrounded == 0 && tally.carefulMisrounded == 0 &&
            tally.carefulUndecided == 0 && tally.largestQuickError < bound;
  }
  if (!any) {
    std::fprintf(stderr, "maths_check: no such function\n");
    return 2;
  }
  if (everyReachable) {
    struct Whole {
      const char* what;
      MathFunction function;
      float low, high;
      bool halfTurn;  // the elongation check's (180 - angle) / 2, else angle / 2
    };
    const Whole wholes[] = {
        {"Sin at half of every bend angle of 20 to 180 degrees", MathFunction::kSin, 20, 180, false},
        {"SinOfSingle at every half turn of 20 to 175 degrees", MathFunction::kSinOfSingle, 20, 175, true},
        {"CosOfSingle at every half turn of 20 to 175 degrees", MathFunction::kCosOfSingle, 20, 175, true},
    };
    for (const Whole& w : wholes) {
      const EverySingle angles(w.low, w.high);
      const Tally tally = CheckFunction(w.function, angles.count, false, threads, [&](uint64_t i) {
        const float angle = angles(i);
        return w.halfTurn ? static_cast<double>(static_cast<float>((180.0 - angle) * 0.5 * pp::kDegree))
                          : angle * pp::kDegree * 0.5;
      });
      std::printf("%s: %s arguments, misrounded %s (careful stage alone %s), undecided %s\n", w.what,
                  Thousands(tally.checked).c_str(), Thousands(tally.misrounded).c_str(),
                  Thousands(tally.carefulMisrounded).c_str(), Thousands(tally.carefulUndecided).c_str());
      for (const std::string& example : tally.examples) std::printf("  %s\n", example.c_str());
      std::fflush(stdout);
      right = right && tally.misrounded == 0 && tally.carefulMisrounded == 0 && tally.carefulUndecided == 0;
    }
  }
  mpfr_free_cache();
  return right ? 0 : 1;
}
