/*
 * Gathers what the near-infrared band needs before it is traced: facet optics, hourly incident
 * light and tracing settings. Facets and incident light each come from the most specific source
 * found, with a fallback behind it, and carry a text naming that source. An optics file that is
 * present but faulty stops the run, whereas an unusable weather site file only leads to the fixed
 * ratios. The functions keep no state between them, so their order is free.
 */
#include "app/run/NirBand.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/settings/RunFailure.h"
#include "formats/NirOpticsFile.h"
#include "formats/WeatherSiteFile.h"

namespace {

// Entry k for leaf number k (0 for facets of no leaf), the last entry past
// the list's end.
double opticsEntry(const std::vector<double>& list, int leafID, double green) {
  if (list.empty()) return green;
  // Negative leaf numbers also take entry 0. With three entries, leaf 2 and leaf 7 both get entry
  // 2.
  const std::size_t k = leafID > 0 ? static_cast<std::size_t>(leafID) : 0;
  return k < list.size() ? list[k] : list.back();
}

// The weather's near-infrared per PPFD from its site file; 0 when there is
// none (no weather file, no site file, or a site file without it).
double siteNirPerPpfd(const RunSettings& s) {
  if (s.useWeatherDatafile != 1) return 0;
  const std::string path = formats::weatherSitePath(s.weatherFile);
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as no file instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return 0;
  std::ifstream in(path);
  const formats::WeatherSiteRead r = formats::readWeatherSite(in);
  // 0 stands for no ratio, which nirIncident tests with site > 0.
  return in.is_open() && r.problem.empty() ? r.site.nirPerPpfd : 0;
}

}  // namespace

std::string nirOpticsFileOf(const RunSettings& s) {
  if (!s.nirBand) return std::string();
  const std::string beside = formats::nirOpticsFileBeside(s.Model);
  std::error_code ec;
  return std::filesystem::is_regular_file(beside, ec) ? beside : std::string();
}

NirFacets nirFacets(const std::vector<Triangle>& facets, const InputParameters& p, const RunSettings& s) {
  // The band gets its own copy of the facets, so the caller's keep their PAR optics.
  NirFacets nir{facets, ""};
  const std::string path = nirOpticsFileOf(s);
  if (!path.empty()) {
    std::ifstream in(path);
    if (!in.is_open()) throw RunFailure(kExitBadFile, "cannot open the near-infrared optics file '" + path + "'");
    const formats::NirOpticsRead read = formats::readNirOpticsFile(in);
    if (read.problemLine != 0) {
      throw RunFailure(kExitBadFile, path + ":" + std::to_string(read.problemLine) + ": " + read.problem);
    }
    // Facets are matched by position alone, so equal counts must hold before the loop indexes both
    // lists.
    if (read.facets.size() != facets.size()) {
      std::ostringstream m;
      m << path << ": gives the near-infrared optics of " << read.facets.size() << " facets, but the canopy model "
        << "file '" << s.Model << "' has " << facets.size() << ": the file gives one line per facet";
      throw RunFailure(kExitBadFile, m.str());
    }
    for (std::size_t k = 0; k < facets.size(); ++k) {
      nir.facets[k].Kt = read.facets[k].Kt;
      nir.facets[k].Kr = read.facets[k].Kr;
    }
    nir.source = path + " (per facet)";
    return nir;
  }
  for (Triangle& f : nir.facets) {
    // Each list falls back by itself: with NirKrList alone, Kt is still 0.42 for every facet.
    f.Kr = opticsEntry(p.NirKrList, f.leafID, kGreenLeafNirReflectance);
    f.Kt = opticsEntry(p.NirKtList, f.leafID, kGreenLeafNirTransmittance);
  }
  const bool lists = !p.NirKrList.empty() || !p.NirKtList.empty();
  nir.source = lists ? "the parameter file's NirKrList and NirKtList by leaf number (a green leaf's where one is missing)"
                     : "a green leaf's: reflectance 0.43, transmittance 0.42";
  return nir;
}

NirIncident nirIncident(const RunSettings& s, const Climate& climate) {
  NirIncident nir;
  const double site = siteNirPerPpfd(s);
  // A site ratio serves beam and sky alike. Without one, 1000 of direct PPFD gives about 267 W m-2
  // and 200 of diffuse about 29.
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

// The settings arrive by value, so these changes leave the caller's PAR settings as they were.
LightTracing nirTracing(LightTracing how, const RunSettings& s) {
  how.soilReflectance = s.soilNirReflectance;
  how.band = 1;
  how.rouletteShare = kNirRouletteShare;
  return how;
}
