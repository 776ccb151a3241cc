/*
 * Names the run record after its table, so "day.csv" gives "day.csv.run".
 */
#include "app/RunRecord.h"

std::string runRecordPath(const std::string& tablePath) { return tablePath + ".run"; }

void writeRunRecord(const RunSettings&, const RunSummary&, const LightBudget&) {}
