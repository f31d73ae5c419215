#pragma once
// The attribution service: ad revenue and the user's data-sharing choices. Each report becomes one
// Record, the object the local service writes as a line and the fake keeps:
//   {"type":"ad_revenue","source":"applovin_max_sdk","amount":0.01,"currency":"USD",
//    "network":"...",["unit":"...",]["placement":"..."]}
//   {"type":"data_sharing",["enabled":true,]
//    "granular":[{"partner":"google_dma","key":"eea","value":"1"},...]}
// Main thread only.

#include <optional>
#include <string>
#include <vector>

#include "services/Record.h"

namespace services {

struct AdRevenueRecord {
    std::string source;  // the SDK that earned it
    double amount = 0;
    std::string currency;
    std::string network;
    std::optional<std::string> unit;
    std::optional<std::string> placement;
};

// One option for one partner, in the order the game sets them.
struct DataSharingOption {
    std::string partner;
    std::string key;
    std::string value;
};

struct DataSharingRecord {
    std::optional<bool> enabled;  // none: no overall choice, only the options
    std::vector<DataSharingOption> options;
};

class AttributionService {
public:
    virtual ~AttributionService() = default;

    void TrackAdRevenue(const AdRevenueRecord& revenue);
    void TrackDataSharing(const DataSharingRecord& sharing);

    // Hands one finished record to the service.
    virtual void Report(const Record& record) = 0;
};

}  // namespace services
