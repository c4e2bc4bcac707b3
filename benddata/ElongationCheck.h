// Whether the outer fibre of a bend stretches by more than 50 per cent.
#ifndef PPDRIVER_BENDDATA_ELONGATIONCHECK_H
#define PPDRIVER_BENDDATA_ELONGATIONCHECK_H

namespace pp {

// Checks a bend of included angle `angle` (degrees) with inner-radius ratio
// `*innerRadius` and neutral-axis factor `neutralAxis`. Bends above 175
// degrees and bends with both values 0 are not checked. A ratio too small for
// the bend geometry is replaced by the smallest one that fits. True when the
// elongation is above 50 per cent and the geometry closes within 0.001.
bool ElongationTooLarge(float angle, float neutralAxis, float* innerRadius);

}  // namespace pp

#endif
