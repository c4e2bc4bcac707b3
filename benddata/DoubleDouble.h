// Double-double arithmetic: a value held as the unevaluated sum hi + lo of
// two doubles, |lo| at most half an ulp of hi, about 106 bits. Built from
// IEEE additions, subtractions, multiplications and divisions rounded to
// nearest, and nothing else: no fused multiply-add (the products are split
// as Veltkamp and Dekker do), so the results are the same bits on every
// processor. The sources that use it are compiled with -ffp-contract=off,
// which keeps compilers from fusing these operations on their own.
//
// The bounds are those proven by Joldes, Muller and Popescu ("Tight and
// rigorous error bounds for basic building blocks of double-word
// arithmetic", 2017), u = 2^-53, for operands and results between 2^-900
// and 2^990 in magnitude, so that nothing overflows or underflows.
#ifndef PPDRIVER_BENDDATA_DOUBLEDOUBLE_H
#define PPDRIVER_BENDDATA_DOUBLEDOUBLE_H

namespace pp::maths {

struct DoubleDouble {
  double hi = 0;
  double lo = 0;
};

// a + b exactly, as s + e.
inline DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  const double e = (a - (s - bb)) + (b - bb);
  return {s, e};
}

// a + b exactly when |a| >= |b| (or a is 0).
inline DoubleDouble FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a * b exactly (Dekker), for |a|, |b| < 2^995 and a product of at least 2^-900.
inline DoubleDouble TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double ta = kSplitter * a;
  const double ah = ta - (ta - a);
  const double al = a - ah;
  const double tb = kSplitter * b;
  const double bh = tb - (tb - b);
  const double bl = b - bh;
  const double p = a * b;
  const double e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
  return {p, e};
}

inline DoubleDouble Negated(DoubleDouble x) { return {-x.hi, -x.lo}; }

// x + y, relative error below 2u^2.
inline DoubleDouble Add(DoubleDouble x, double y) {
  const DoubleDouble s = TwoSum(x.hi, y);
  return FastTwoSum(s.hi, x.lo + s.lo);
}

// x + y, relative error below 3u^2 + 13u^3.
inline DoubleDouble Add(DoubleDouble x, DoubleDouble y) {
  const DoubleDouble s = TwoSum(x.hi, y.hi);
  const DoubleDouble t = TwoSum(x.lo, y.lo);
  const DoubleDouble v = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(v.hi, t.lo + v.lo);
}

// x * y, relative error below 1.5u^2 + 4u^3.
inline DoubleDouble Multiply(DoubleDouble x, double y) {
  const DoubleDouble c = TwoProduct(x.hi, y);
  const DoubleDouble t = FastTwoSum(c.hi, x.lo * y);
  return FastTwoSum(t.hi, t.lo + c.lo);
}

// x * y, relative error below 7u^2.
inline DoubleDouble Multiply(DoubleDouble x, DoubleDouble y) {
  const DoubleDouble c = TwoProduct(x.hi, y.hi);
  const double cross = x.hi * y.lo + x.lo * y.hi;
  return FastTwoSum(c.hi, c.lo + cross);
}

// x / y, relative error below 3u^2.
inline DoubleDouble Divide(DoubleDouble x, double y) {
  const double th = x.hi / y;
  const DoubleDouble p = TwoProduct(th, y);
  const double delta = ((x.hi - p.hi) - p.lo) + x.lo;
  return FastTwoSum(th, delta / y);
}

// x / y, relative error below 15u^2 + 56u^3.
inline DoubleDouble Divide(DoubleDouble x, DoubleDouble y) {
  const double th = x.hi / y.hi;
  const DoubleDouble r = Multiply(y, th);
  const double delta = (x.hi - r.hi) + (x.lo - r.lo);
  return FastTwoSum(th, delta / y.hi);
}

}  // namespace pp::maths

#endif
