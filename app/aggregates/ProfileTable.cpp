/*
 * Prints the layers of both cuts as CSV, hour by hour, so that an hour's whole profile stands
 * together. Each layer needs a slot for every hour of the table.
 */
#include "app/aggregates/ProfileTable.h"

#include <string>

#include "app/settings/ExactNumber.h"

void writeProfileCsv(std::ostream& out, const std::vector<ProfileLayer>& layers, const TableFrame& table) {
  out << "hour,cut,layer,from,to,leaf_area_m2,LAI,PPFD_umol_m2_s,sunlit_share,sunlit_PPFD_umol_m2_s,"
         "shaded_PPFD_umol_m2_s,net_A_umol_m2_s,sunlit_A_umol_m2_s,shaded_A_umol_m2_s,E_mmol_m2_s\n";
  const double ground = table.groundArea;
  for (std::size_t h = 0; h < table.hours.size(); ++h) {
    const std::string& hour = table.hourLabels[h];
    for (const ProfileLayer& layer : layers) {
      const LeafSums& s = layer.hours[h];
      out << hour << ',' << (layer.axis == ProfileAxis::Height ? "height" : "lai") << ',' << layer.index;
      // The order must match the header. Area, carbon and water are divided by the ground area, so
      // they can be added across layers: 0.5 m2 of leaf over 2 m2 of ground is an LAI of 0.25. The
      // sunlit share is per leaf area.
      for (double v : {layer.from, layer.to, s.area, s.area / ground, s.meanPPFD(), perArea(s.sunlitArea, s.area),
                       s.sunlitPPFD(), s.shadedPPFD(), s.carbon / ground, s.sunlitA(), s.shadedA(),
                       s.water / ground}) {
        out << ',' << csvNumber(v);
      }
      out << '\n';
    }
  }
}
