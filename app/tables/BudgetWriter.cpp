#include "app/tables/BudgetWriter.h"

#include <iomanip>

void writeBudgetTable(std::ostream& out, const LightBudget& budget, const TableFrame& table,
                      const BudgetSpread* error) {
  const double ground = table.groundArea;
  out << "hour";
  for (const char* part : kBudgetPartNames) out << "\t" << part << "_umol_s-1";
  for (const char* part : kBudgetPartNames) out << "\t" << part << "_umol_m-2_s-1";
  if (error) {
    for (const char* part : kBudgetPartNames) out << "\t" << part << "_se_umol_s-1";
    for (const char* part : kBudgetPartNames) out << "\t" << part << "_se_umol_m-2_s-1";
  }
  // A reflecting ground: what it sent back up, already in the parts above.
  const bool soil = table.reflectingGround;
  if (soil) out << "\tsoil_reflected_umol_s-1\tsoil_reflected_umol_m-2_s-1";
  out << "\n" << std::setprecision(10);
  for (std::size_t i = 0; i < budget.hours.size(); ++i) {
    double v[kBudgetPartCount];
    budgetParts(budget.hours[i], v);
    out << table.hours[i];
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
