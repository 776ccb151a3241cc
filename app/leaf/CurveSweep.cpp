/*
 * Computes response curves of a leaf: for each leaf and each line value it steps one quantity over
 * a range, lets the leaf model settle at every point and collects the results as rows for a CSV
 * table. A request has to pass checkCurveRequest first, as sweepCurves relies on at least two
 * points and on a sweep that differs from the lines. Conditions are split between the model's
 * parameters and the values held for the leaf; setQuantity knows which quantity belongs where.
 */
#include "app/leaf/CurveSweep.h"

#include <cmath>

#include "app/settings/ExactNumber.h"
#include "physiology/LeafSteadyState.h"
#include "shared/TextOf.h"

// On an unknown name quantity keeps its value. Case counts: 'ppfd' is not known.
bool leafQuantityNamed(const std::string& name, LeafQuantity& quantity) {
  if (name == "PPFD") quantity = LeafQuantity::PPFD;
  else if (name == "Ca") quantity = LeafQuantity::Ca;
  else if (name == "Ci") quantity = LeafQuantity::Ci;
  else if (name == "T" || name == "Tleaf") quantity = LeafQuantity::Tleaf;
  else if (name == "Tair") quantity = LeafQuantity::Tair;
  else if (name == "RH") quantity = LeafQuantity::RH;
  else return false;
  return true;
}

void defaultRange(LeafQuantity sweep, double& from, double& to) {
  switch (sweep) {
    case LeafQuantity::PPFD: from = 0; to = 2000; break;
    case LeafQuantity::Ca:
    case LeafQuantity::Ci: from = 50; to = 1500; break;
    default: from = 10; to = 40; break;
  }
}

const char* curvesColumn(LeafQuantity quantity) {
  switch (quantity) {
    case LeafQuantity::PPFD: return "PPFD_umol_m2_s";
    case LeafQuantity::Ca: return "Ca_umol_mol";
    case LeafQuantity::Ci: return "Ci_umol_mol";
    case LeafQuantity::Tleaf: return "Tleaf_C";
    case LeafQuantity::Tair: return "Tair_C";
    default: return "RH_percent";
  }
}

namespace {

const char* shortName(LeafQuantity quantity) {
  switch (quantity) {
    case LeafQuantity::PPFD: return "PPFD";
    case LeafQuantity::Ca: return "Ca";
    case LeafQuantity::Ci: return "Ci";
    case LeafQuantity::Tleaf: return "Tleaf";
    case LeafQuantity::Tair: return "Tair";
    default: return "RH";
  }
}

// The conditions of one point: the held ones and the parameters' air.
struct PointConditions {
  InputParameters parameters;
  LeafHeld held;
};

void setQuantity(PointConditions& c, LeafQuantity quantity, double value) {
  switch (quantity) {
    case LeafQuantity::PPFD: c.held.PPFD = value; break;
    case LeafQuantity::Ca: c.parameters.Ca = value; break;
    case LeafQuantity::Ci: c.held.Ci = value; break;
    case LeafQuantity::Tleaf: c.held.Tleaf = value; break;
    case LeafQuantity::Tair: c.parameters.Tair = value; break;
    case LeafQuantity::RH: c.parameters.RH = value; break;
  }
}

// Tleaf stays at kNotGiven without the option, so a finite value means it was given. A sweep or
// lines of T hold the temperature as well, without that option.
bool holdsLeafTemperature(const CurveRequest& r) {
  return std::isfinite(r.Tleaf) || r.sweep == LeafQuantity::Tleaf || (r.hasLines && r.lines == LeafQuantity::Tleaf);
}

// Ca, Tair and RH are copied from the conditions set, while PPFD, Ci and Tleaf come from the
// settled leaf, since Ci and Tleaf can be results of the model when they are not held.
CurvePoint pointOf(const SettledLeaf& s, const PointConditions& c, const std::string& line, int leaf,
                   const CurveRequest& r) {
  CurvePoint p;
  p.line = line;
  p.leaf = leaf;
  p.depth = r.leaf.depth;
  p.sweep = curvesColumn(r.sweep);
  p.PPFD = s.leaf.PPFD;
  p.Ca = c.parameters.Ca;
  p.Ci = s.leaf.Ci;
  p.Tair = c.parameters.Tair;
  p.Tleaf = s.leaf.Tleaf;
  p.RH = c.parameters.RH;
  p.A = s.leaf.A;
  p.gs = s.leaf.gs;
  p.E = s.E;
  p.Isat = s.leaf.Isat;
  p.RbcLim = s.leaf.RbcLim;
  p.settled = s.settled;
  p.valid = s.valid;
  return p;
}

}  // namespace

void checkCurveRequest(const CurveRequest& r) {
  if (r.sweep != LeafQuantity::PPFD && r.sweep != LeafQuantity::Ca && r.sweep != LeafQuantity::Ci &&
      r.sweep != LeafQuantity::Tleaf) {
    refuseLeafCommand("curves sweeps PPFD, Ca, Ci or T (leaf temperature)");
  }
  if (r.points < 2 || r.points > 100000) refuseLeafCommand("option --points needs 2 to 100000 points");
  if (r.leaf.energyBalance && holdsLeafTemperature(r)) {
    refuseLeafCommand("--energy-balance sets the leaf temperature, which --Tleaf or a sweep of T holds: give one of them");
  }
  // Otherwise each step of the sweep would overwrite the line's value, and all lines of a leaf
  // would be the same curve.
  if (r.hasLines && r.lines == r.sweep) refuseLeafCommand("--lines varies the quantity the sweep varies");
  if (r.sweep == LeafQuantity::Ci && std::isfinite(r.Ci)) refuseLeafCommand("--Ci holds the Ci that the sweep varies");
  if (r.sweep == LeafQuantity::Tleaf && std::isfinite(r.Tleaf)) {
    refuseLeafCommand("--Tleaf holds the leaf temperature that the sweep varies");
  }
}

std::vector<CurvePoint> sweepCurves(const CurveRequest& r, const InputParameters& parameters, Log& log) {
  std::vector<CurvePoint> points;
  // Without --lines one placeholder makes the loop run once per leaf; its value is not set on any
  // point.
  const std::vector<double> lineValues = r.hasLines ? r.lineValues : std::vector<double>{kNotGiven};
  // 0 to 2000 in 41 points gives steps of 50; a single point would divide by zero. A from above to
  // gives a negative step and a curve that runs downwards.
  const double step = (r.to - r.from) / (r.points - 1);
  for (int leaf : r.leaf.leaves) {
    const LeafChoice choice = leafChoice(r.leaf, leaf);
    for (double lineValue : lineValues) {
      PointConditions line{parameters, LeafHeld()};
      line.held.PPFD = r.PPFD;
      line.held.Ci = r.Ci;
      line.held.Tleaf = r.Tleaf;
      std::string label = textOf("leaf ", leaf);
      if (r.hasLines) {
        // Set after the request's own values, so a line value of PPFD, Ci or Tleaf replaces the
        // one given by option.
        setQuantity(line, r.lines, lineValue);
        label += textOf(" at ", shortName(r.lines), " ", lineValue);
      }
      for (int j = 0; j < r.points; ++j) {
        // Each point starts from its own copy of the line's conditions, so what is set on it does
        // not reach the next one.
        PointConditions point = line;
        // The last point is the end itself, not the sum of the steps.
        setQuantity(point, r.sweep, j + 1 == r.points ? r.to : r.from + j * step);
        const SettledLeaf settled = settleLeaf(point.parameters, choice, point.held, log);
        points.push_back(pointOf(settled, point, label, leaf, r));
      }
    }
  }
  return points;
}

// Text goes out without quotes, which holds only while the line labels contain no comma. The valid
// flag has no column.
void writeCurvesCsv(std::ostream& out, const std::vector<CurvePoint>& points) {
  out << "line,leaf,depth,sweep,PPFD_umol_m2_s,Ca_umol_mol,Ci_umol_mol,Tair_C,Tleaf_C,RH_percent,"
         "A_umol_m2_s,gs_mmol_m2_s,E_mmol_m2_s,Isat_umol_m2_s,RbcLim,settled\n";
  for (const CurvePoint& p : points) {
    out << p.line << ',' << p.leaf << ',' << exactNumber(p.depth) << ',' << p.sweep;
    for (double v : {p.PPFD, p.Ca, p.Ci, p.Tair, p.Tleaf, p.RH, p.A, p.gs, p.E, p.Isat}) out << ',' << exactNumber(v);
    out << ',' << p.RbcLim << ',' << (p.settled ? 1 : 0) << '\n';
  }
}
