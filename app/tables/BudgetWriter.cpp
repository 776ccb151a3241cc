/*
 * Writes a tab-separated table: a header, then one row for each entry of budget.hours. The header
 * and the row loop add their optional columns under the same conditions and in the same order, and
 * a change to one needs the same change in the other.
 */
#include "app/tables/BudgetWriter.h"

#include <iomanip>

void writeBudgetTable(std::ostream& out, const LightBudget& budget, const TableFrame& table,
                      const BudgetSpread* error, bool energy) {
  const double ground = table.groundArea;
  const std::string flux = energy ? "_W" : "_umol_s-1", density = energy ? "_W_m-2" : "_umol_m-2_s-1";
  out << "hour";
  for (const char* part : kBudgetPartNames) out << "\t" << part << flux;
  for (const char* part : kBudgetPartNames) out << "\t" << part << density;
  if (error) {
    for (const char* part : kBudgetPartNames) out << "\t" << part << "_se" << flux;
    for (const char* part : kBudgetPartNames) out << "\t" << part << "_se" << density;
  }
  // A reflecting ground: what it sent back up, already in the parts above.
  // The near-infrared's ground always reflects.
  const bool soil = table.reflectingGround || energy;
  if (soil) out << "\tsoil_reflected" << flux << "\tsoil_reflected" << density;
  // The precision stays set on the caller's stream after the return.
  out << "\n" << std::setprecision(10);
  // One index serves three sequences: table.hours and, when given, *error need at least as many
  // entries as budget.hours.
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
