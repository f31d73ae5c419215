#pragma once
// How the simulated ad networks behave, per network and format, and the deployment settings they
// run with. Read from a JSON file (assets/config/ads.json by default, documented there and in the
// README); every key is optional and falls back to the value below.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "services/AdFormat.h"
#include "services/AdUnitIds.h"

namespace services {

// A closed range [min, max].
struct SimRange {
    double min = 0;
    double max = 0;
};

struct AdFormatSimulation {
    double fillRate = 0.9;             // a load brings an ad with this probability
    SimRange loadLatency{0.5, 2.0};    // seconds from the load request to its answer
    double displayFailureRate = 0.02;  // a shown ad fails to display with this probability
    SimRange revenue{0.001, 0.02};     // US dollars per paid impression
    double duration = 5.0;             // seconds to watch a full-screen ad to its end
    double closeAfter = 2.0;           // seconds before an interstitial or app-open ad may be closed
    double refresh = 30.0;             // seconds between two ads of a banner or MREC
};

struct AdNetworkSimulation {
    double initLatency = 1.0;  // seconds from the start request to the initialised report
    // The networks the mediation SDK serves from, picked at random per ad; the direct network's
    // first entry is the ad source it reports.
    std::vector<std::string> networks;
    AdFormatSimulation formats[kAllAdFormats.size()];

    AdFormatSimulation& format(AdFormat f) { return formats[std::size_t(f)]; }
    const AdFormatSimulation& format(AdFormat f) const { return formats[std::size_t(f)]; }
};

struct AdSimulationSettings {
    AdUnitIds units;
    AdNetworkSimulation mediation = DefaultMediation();
    AdNetworkSimulation direct = DefaultDirect();

    static AdNetworkSimulation DefaultMediation();
    static AdNetworkSimulation DefaultDirect();
};

// Parses the settings document `document` (named in errors); throws engine::JsonReadError naming
// the document and the field ("mediation.rewarded.fill_rate") for text that is not JSON, an
// unknown key, a value of the wrong type, a rate outside 0 to 1 or a range that runs backwards.
AdSimulationSettings ParseAdSimulationSettings(std::string_view text, const std::string& document);
// Reads and parses the file; a file that cannot be read is refused the same way.
AdSimulationSettings LoadAdSimulationSettings(const std::filesystem::path& file);

}  // namespace services
