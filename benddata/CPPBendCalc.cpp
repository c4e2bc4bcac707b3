#include "benddata/CPPBendCalc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "benddata/AngleTermsMemo.h"
#include "benddata/BendAngleConstants.h"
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
  if (angle == 180) return 0;
  const double half = angle * kDegree * 0.5;
  return halfSpan / pp::maths::Tan(half) + (thickness + dieRadius) * (1.0 - 1.0 / pp::maths::Sin(half));
}

// Bed deflection added to the depth: the bed bends under the load per length.
double BedDeflection(double forceF, float bendTo, const BendInput& in, const MachineInput& mc) {
  const double lengthMm = static_cast<double>(in.BendLengthM) * 1000.0;
  const double phi = bendTo - 0.5 > in.DieAngle ? 1.3 : 1.3 + 0.1 * (in.DieAngle - bendTo + 0.5);
  const double load = std::min(phi * forceF * 10.0 / lengthMm, static_cast<double>(mc.MaxTonnage));
  const double rho = load / (static_cast<double>(mc.MaxTonnage) / mc.MaxBendingLength);
  const double share = std::min(lengthMm / mc.MaxBendingLength, 0.6);
  const double psi = share * share;
  const double shape = 0.091 * pp::maths::FourthPower(psi) + 0.696 * pp::maths::Cube(psi) + 0.619 * psi + 0.04;
  return 0.01 * mc.BendingCoefficient * rho * rho * shape;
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
  if (material == m_TableFile.LoadedMaterial) return true;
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
  m_AngleTables.Springback = tables[0];
  m_AngleTables.NeutralAxis = tables[1];
  m_RadiusTables.InnerRadius = tables[2];
  m_RadiusTables.RadiusTerm = tables[3];
  m_TableFile.LoadedMaterial = material;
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

  const float springback = EvalPoly(alpha, v, t, m_AngleTables.Springback);

  float neutralAxis = 0;
  const CPPBendTable& table2 = m_AngleTables.NeutralAxis;
  if (table2.Kind == kPolynomialTable) {
    neutralAxis = EvalPoly(alpha, v, t, table2);
  } else if (table2.Kind == kGridTable) {
    EvalGrid(alpha, v, t, table2, &neutralAxis);
  }

  float innerRatio = 0;
  const CPPBendTable& table3 = m_RadiusTables.InnerRadius;
  if (table3.Kind == kPolynomialTable) {
    innerRatio = static_cast<float>(pp::maths::TenToThe(EvalPoly(alpha, v, t, table3)));
  } else if (table3.Kind == kGridTable) {
    float value = 0;
    EvalGrid(alpha, v, t, table3, &value);
    const float c1 = static_cast<float>(1.0 / pp::maths::Sin(alpha * kDegree * 0.5) - 1.0);
    innerRatio = c1 == 0 ? 50.0f : value / c1;
  }

  terms.elongationTooLarge = pp::ElongationTooLarge(alpha, neutralAxis, &innerRatio);

  if (alpha == 180) innerRatio = 50;
  const double innerRadius = static_cast<double>(innerRatio) * t;

  // The angle the punch bends to, before the sheet springs back.
  const float bendTo = alpha - springback;
  const double cBendTo = 1.0 / pp::maths::Sin(bendTo * kDegree * 0.5) - 1.0;

  double radiusTerm = 0;
  const CPPBendTable& table4 = m_RadiusTables.RadiusTerm;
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
  if (ratio < 4) {
    *status = pp::kBendRatioBelow4;
  } else if (ratio > 20) {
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
  m_TableFile.Thickness = t;
  m_TableFile.VWidth = v;
  m_TableFile.Tensile = in.Tensile;
  result->Force = static_cast<float>(1.3 * forceF);

  const float alpha = in.BendAngle;
  if (alpha < 20 || alpha > 180) {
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
  if (bendTo - 0.5 <= in.DieAngle) {
    result->Force = static_cast<float>(result->Force * (1.3 + 0.1 * (in.DieAngle - bendTo + 0.5)));
  }
  if (mc.FrameFlag == 1.0f) depth += static_cast<double>(mc.FrameTightness) * result->Force * 10.0;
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

  // Limits, in this order; the last one that fails is reported.
  float force = result->Force * 10.0f;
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
    result->Force = mc.MinTonnage;
    return;
  }
  if (force > mc.MaxTonnage) {
    *status = pp::kBendForceAboveMaxTonnage;
    force = mc.MaxTonnage;
  }
  result->Force = force;
}
