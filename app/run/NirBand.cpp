#include "app/run/NirBand.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "formats/WeatherSiteFile.h"

namespace {

// Entry k for leaf number k (0 for facets of no leaf), the last entry past
// the list's end.
double opticsEntry(const std::vector<double>& list, int leafID, double green) {
  if (list.empty()) return green;
  const std::size_t k = leafID > 0 ? static_cast<std::size_t>(leafID) : 0;
  return k < list.size() ? list[k] : list.back();
}

// The weather's near-infrared per PPFD from its site file; 0 when there is
// none (no weather file, no site file, or a site file without it).
double siteNirPerPpfd(const RunSettings& s) {
  if (s.useWeatherDatafile != 1) return 0;
  const std::string path = formats::weatherSitePath(s.weatherFile);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  std::ifstream in(path);
  const formats::WeatherSiteRead r = formats::readWeatherSite(in);
  return in.is_open() && r.problem.empty() ? r.site.nirPerPpfd : 0;
}

}  // namespace

std::vector<Triangle> nirFacets(const std::vector<Triangle>& facets, const InputParameters& p) {
  std::vector<Triangle> nir = facets;
  for (Triangle& f : nir) {
    f.Kr = opticsEntry(p.NirKrList, f.leafID, kGreenLeafNirReflectance);
    f.Kt = opticsEntry(p.NirKtList, f.leafID, kGreenLeafNirTransmittance);
  }
  return nir;
}

NirIncident nirIncident(const RunSettings& s, const Climate& climate) {
  NirIncident nir;
  const double site = siteNirPerPpfd(s);
  const double direct = site > 0 ? site : kDirectNirPerPpfd, diffuse = site > 0 ? site : kDiffuseNirPerPpfd;
  for (double ppfd : climate.directPPFD) nir.direct.push_back(direct * ppfd);
  for (double ppfd : climate.diffusePPFD) nir.diffuse.push_back(diffuse * ppfd);
  std::ostringstream source;
  if (site > 0) {
    source << "the weather's shortwave less its PAR (" << formats::weatherSitePath(s.weatherFile) << ": " << site
           << " W m-2 per umol m-2 s-1 of PPFD)";
  } else {
    source << "the PAR by ratio (" << direct << " W m-2 per umol m-2 s-1 of direct PPFD, " << diffuse
           << " of diffuse)";
  }
  nir.source = source.str();
  return nir;
}

LightTracing nirTracing(LightTracing how, const RunSettings& s) {
  how.soilReflectance = s.soilNirReflectance;
  how.band = 1;
  how.rouletteShare = kNirRouletteShare;
  return how;
}
