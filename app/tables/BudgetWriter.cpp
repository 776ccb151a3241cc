#include "app/tables/BudgetWriter.h"

#include <iomanip>

#include "app/settings/CommandLine.h"

void writeBudgetTable(std::ostream& out, const LightBudget& budget, const RunSettings& s, const BudgetSpread* error) {
  // Ground area of the box, cm2 -> m2.
  const double ground = (s.max_x - s.min_x) * (s.max_y - s.min_y) * 1e-4;
  out << "hour";
  for (const char* part : kBudgetPartNames) out << "\t" << part << "_umol_s-1";
  for (const char* part : kBudgetPartNames) out << "\t" << part << "_umol_m-2_s-1";
  if (error) {
    for (const char* part : kBudgetPartNames) out << "\t" << part << "_se_umol_s-1";
    for (const char* part : kBudgetPartNames) out << "\t" << part << "_se_umol_m-2_s-1";
  }
  // A reflecting ground: what it sent back up, already in the parts above.
  const bool soil = s.soilReflectance > 0;
  if (soil) out << "\tsoil_reflected_umol_s-1\tsoil_reflected_umol_m-2_s-1";
  out << "\n" << std::setprecision(10);
  for (std::size_t i = 0; i < budget.hours.size(); ++i) {
    double v[kBudgetPartCount];
    budgetParts(budget.hours[i], v);
    out << s.startHour + static_cast<int>(i) * s.intervalHour;
    for (double x : v) out << "\t" << x;
    for (double x : v) out << "\t" << x / ground;
    if (error) {
      for (double x : (*error)[i]) out << "\t" << x;
      for (double x : (*error)[i]) out << "\t" << x / ground;
    }
    if (soil) out << "\t" << budget.hours[i].soilReflected << "\t" << budget.hours[i].soilReflected / ground;
    out << "\n";
  }
}
