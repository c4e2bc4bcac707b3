#include "benddata/CPPBendCalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "benddata/AngleTermsMemo.h"
#include "benddata/BendAngleConstants.h"
#include "benddata/BendConstants.h"
#include "benddata/BendStatus.h"
#include "benddata/ElongationCheck.h"
#include "benddata/PortableMath.h"
#include "benddata/TableFileFormat.h"
#include "platform/Platform.h"

namespace {

using pp::kDegree;

// The material number of the input, truncated toward zero; -1 (not a
// material) when it is not a finite number that fits.
int32_t MaterialNumber(float index) {
  const double whole = std::trunc(static_cast<double>(index));
  if (!(whole >= -1000.0 && whole <= 1000.0)) return -1;
  return static_cast<int32_t>(whole);
}

// Depth of the punch tip below the die's shoulders for a bend to included
// angle `angle` over half die span `halfSpan`; 0 for a flat bend.
double GeometricDepth(float angle, double halfSpan, double thickness, double dieRadius) {
  if (angle == pp::kFlatAngle) return 0;
  const double half = angle * kDegree * 0.5;
  return halfSpan / pp::maths::Tan(half) + (thickness + dieRadius) * (1.0 - 1.0 / pp::maths::Sin(half));
}

// Bed deflection added to the depth: the bed bends under the load per length.
double BedDeflection(double forceF, float bendTo, const BendInput& in, const MachineInput& mc) {
  const double lengthMm = static_cast<double>(in.BendLengthM) * 1000.0;
  const double phi = bendTo - pp::kCoiningReach > in.DieAngle
                         ? pp::kForceMargin
                         : pp::kForceMargin + pp::kCoiningPerDegree * (in.DieAngle - bendTo + pp::kCoiningReach);
  const double load = std::min(phi * forceF * pp::kTonnageScale / lengthMm, static_cast<double>(mc.MaxTonnage));
  const double rho = load / (static_cast<double>(mc.MaxTonnage) / mc.MaxBendingLength);
  const double share = std::min(lengthMm / mc.MaxBendingLength, pp::kBedShareLimit);
  const double psi = share * share;
  const double shape = pp::kBedShapePsi4 * pp::maths::FourthPower(psi) + pp::kBedShapePsi3 * pp::maths::Cube(psi) +
                       pp::kBedShapePsi * psi + pp::kBedShapeConstant;
  return pp::kBedDeflectionScale * mc.BendingCoefficient * rho * rho * shape;
}

// `force` (in the tonnage scale) held to the punch's and the die's allowance
// and the machine's tonnages, in this order; the last limit that it passed
// is reported.
float LimitedForce(float force, const BendInput& in, const MachineInput& mc, int32_t* status) {
  const float punchLimit = in.BendLengthM * mc.PunchResistance;
  const float dieLimit = in.BendLengthM * mc.DieResistance;
  if (force > punchLimit) {
    *status = pp::kBendForceAbovePunch;
    force = punchLimit;
  }
  if (dieLimit < force) {
    *status = pp::kBendForceAboveDie;
    force = dieLimit;
  }
  if (force < mc.MinTonnage) {
    *status = pp::kBendForceBelowMinTonnage;
    return mc.MinTonnage;
  }
  if (force > mc.MaxTonnage) {
    *status = pp::kBendForceAboveMaxTonnage;
    force = mc.MaxTonnage;
  }
  return force;
}

// Ends a calculation that cannot go on: no depth and no force, and the
// operator is told why.
void StopWithout(int32_t reason, BendResult* result, int32_t* status) {
  *result = BendResult();
  result->Missing = reason;
  *status = reason;
}

}  // namespace

CPPBendCalc::CPPBendCalc(const CString& tableFolder) { m_TablePaths.SetFolder(tableFolder); }

CPPBendCalc::~CPPBendCalc() = default;

bool CPPBendCalc::LoadMaterial(int32_t material, int32_t* status) {
  if (material == m_Tables.material) return true;
  if (material == 0) return false;
  if (material < 1 || material > CPPTablePaths::kMaterials) {
    *status = pp::kBendMaterialNotSupported;
    return false;
  }
  std::vector<uint8_t> bytes;
  CPPBendTable tables[pp::kTablesPerFile];
  if (!pp::GetFileSystem().ReadBinary(m_TablePaths.GetPath(material), pp::kTableFileLimit, &bytes).Ok() ||
      !pp::ParseTableFile(bytes.data(), bytes.size(), tables, nullptr)) {
    *status = pp::kBendTableFileUnreadable;
    return false;
  }
  m_Tables.Springback = tables[0];
  m_Tables.NeutralAxis = tables[1];
  m_Tables.InnerRadius = tables[2];
  m_Tables.RadiusTerm = tables[3];
  m_Tables.material = material;
  m_AngleTerms.Clear();
  return true;
}

void CPPBendCalc::CalcBendData(const BendInput& input, const MachineInput& machine, BendResult* result,
                               int32_t* status) {
  *status = pp::kBendOk;
  *result = BendResult();
  Calculate(input, machine, result, status);
  if (!std::isfinite(result->Depth) || !std::isfinite(result->Force)) StopWithout(pp::kBendNotANumber, result, status);
}

pp::AngleTerms CPPBendCalc::AngleTermsOf(const BendInput& in) const {
  const float alpha = in.BendAngle;
  const float v = in.DieVWidth;
  const float t = in.Thickness;
  pp::AngleTerms terms;

  // Half the die span, up to where the sheet leaves the die radius.
  const double halfSpan = v / 2.0 + in.DieRadius * pp::maths::Tan((180.0 - in.DieAngle) * pp::kQuarterDegree);

  const float springback = EvalPoly(alpha, v, t, m_Tables.Springback);

  float neutralAxis = 0;
  const CPPBendTable& table2 = m_Tables.NeutralAxis;
  if (table2.Kind == kPolynomialTable) {
    neutralAxis = EvalPoly(alpha, v, t, table2);
  } else if (table2.Kind == kGridTable) {
    EvalGrid(alpha, v, t, table2, &neutralAxis);
  }

  float innerRatio = 0;
  const CPPBendTable& table3 = m_Tables.InnerRadius;
  if (table3.Kind == kPolynomialTable) {
    innerRatio = static_cast<float>(pp::maths::TenToThe(EvalPoly(alpha, v, t, table3)));
  } else if (table3.Kind == kGridTable) {
    float value = 0;
    EvalGrid(alpha, v, t, table3, &value);
    const float c1 = static_cast<float>(1.0 / pp::maths::Sin(alpha * kDegree * 0.5) - 1.0);
    innerRatio = c1 == 0 ? pp::kFlatInnerRatio : value / c1;
  }

  terms.elongationTooLarge = pp::ElongationTooLarge(alpha, neutralAxis, &innerRatio);

  if (alpha == pp::kFlatAngle) innerRatio = pp::kFlatInnerRatio;
  const double innerRadius = static_cast<double>(innerRatio) * t;

  // The angle the punch bends to, before the sheet springs back.
  const float bendTo = alpha - springback;
  const double cBendTo = 1.0 / pp::maths::Sin(bendTo * kDegree * 0.5) - 1.0;

  double radiusTerm = 0;
  const CPPBendTable& table4 = m_Tables.RadiusTerm;
  if (table4.Kind == kPolynomialTable) {
    const double f = std::min(EvalPoly(alpha, v, t, table4), 1.0f);
    radiusTerm = f * innerRadius * cBendTo;
  } else if (table4.Kind == kGridTable) {
    float value = 0;
    EvalGrid(bendTo, v, t, table4, &value);
    radiusTerm = static_cast<double>(value) * t;
  }

  terms.bendTo = bendTo;
  terms.depth = GeometricDepth(bendTo, halfSpan, t, in.DieRadius) - radiusTerm;
  return terms;
}

void CPPBendCalc::Calculate(const BendInput& in, const MachineInput& mc, BendResult* result, int32_t* status) {
  if (!LoadMaterial(MaterialNumber(in.MaterialIndex), status)) {
    result->Missing = *status != pp::kBendOk ? *status : pp::kBendMaterialNotSupported;
    return;
  }

  const float t = in.Thickness;
  const float v = in.DieVWidth;
  if (t == 0) {
    result->Missing = pp::kBendNoThickness;
    return;
  }
  const double ratio = static_cast<double>(v) / t;
  if (ratio < pp::kLeastRatio) {
    *status = pp::kBendRatioBelow4;
  } else if (ratio > pp::kGreatestRatio) {
    *status = pp::kBendRatioAbove20;
  }

  // Air-bending force. It divides by the die's V width: without one there is
  // nothing to deliver.
  if (v == 0) {
    StopWithout(pp::kBendNoDieVWidth, result, status);
    return;
  }
  const float factor = m_ForceFactor.Get(t, v);
  const float forceF = static_cast<float>(static_cast<double>(factor) * in.Tensile * t * t * in.BendLengthM / v);
  result->Force = static_cast<float>(pp::kForceMargin * forceF);

  const float alpha = in.BendAngle;
  if (alpha < pp::kLeastBendAngle || alpha > pp::kFlatAngle) {
    result->Missing = pp::kBendAngleOutOfRange;
    return;
  }

  // Every input AngleTermsOf reads is part of the key.
  const pp::AngleTermsKey key{alpha, v, t, in.DieRadius, in.DieAngle};
  const pp::AngleTerms* terms = m_AngleTerms.Find(key);
  if (terms == nullptr) terms = &m_AngleTerms.Put(key, AngleTermsOf(in));
  if (terms->elongationTooLarge) *status = pp::kBendElongationTooLarge;
  const float bendTo = terms->bendTo;
  double depth = terms->depth;

  // Coining: the die's angle is reached, the force grows with the overlap.
  if (bendTo - pp::kCoiningReach <= in.DieAngle) {
    result->Force = static_cast<float>(
        result->Force * (pp::kForceMargin + pp::kCoiningPerDegree * (in.DieAngle - bendTo + pp::kCoiningReach)));
  }
  if (mc.FrameFlag == 1.0f) depth += static_cast<double>(mc.FrameTightness) * result->Force * pp::kTonnageScale;
  // The bed deflection divides by the bend length and by the machine's
  // maximum tonnage. A maximum bending length of 0 only makes the load share
  // of the bed 0 and its length share the upper limit, which the formula
  // survives as it stands.
  if (in.BendLengthM == 0) {
    StopWithout(pp::kBendNoBendLength, result, status);
    return;
  }
  if (mc.MaxTonnage == 0) {
    StopWithout(pp::kBendNoMaxTonnage, result, status);
    return;
  }
  depth += BedDeflection(forceF, bendTo, in, mc);
  result->Depth = static_cast<float>(depth);

  result->Force = LimitedForce(result->Force * static_cast<float>(pp::kTonnageScale), in, mc, status);
}
