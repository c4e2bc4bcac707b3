// The factors between inches and millimetres, each in the precision that
// its place in the library uses on purpose: the step's setters and the bump
// bend's step value multiply by 25.4 rounded to single precision, the
// material setter and the gauge values by 25.4 itself.
#ifndef PPDRIVER_MODEL_INCHFACTORS_H
#define PPDRIVER_MODEL_INCHFACTORS_H

namespace pp {

// Millimetres per inch.
constexpr double kMillimetresPerInch = 25.4;
// The same rounded to single precision: 25.399999618530273.
constexpr double kMillimetresPerInchSingle = static_cast<double>(25.4f);
// Inches per millimetre, as the dialog shows an inch job's thickness.
constexpr double kInchesPerMillimetre = 0.03937007874015748;

// An inch job's hardness as the dialog shows it (the millimetre value times
// 1.446), and the factor back (1 / 1.446).
constexpr double kInchHardnessFactor = 1.446;
constexpr double kInchHardnessToMillimetre = 0.6915629322268326;

}  // namespace pp

#endif
