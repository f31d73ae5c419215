/*
 * Builds one record per report and hands it to the virtual Report. Optional fields that are unset
 * leave their key out instead of writing a null.
 */
#include "services/AttributionService.h"

namespace services {

void AttributionService::TrackAdRevenue(const AdRevenueRecord& revenue) {
    Record r = {{"type", "ad_revenue"},
                {"source", revenue.source},
                {"amount", revenue.amount},
                {"currency", revenue.currency},
                {"network", revenue.network}};
    if (revenue.unit) r["unit"] = *revenue.unit;
    if (revenue.placement) r["placement"] = *revenue.placement;
    Report(r);
}

void AttributionService::TrackDataSharing(const DataSharingRecord& sharing) {
    Record r = {{"type", "data_sharing"}};
    // Tests whether a choice exists, not its value: an explicit false is still written.
    if (sharing.enabled) r["enabled"] = *sharing.enabled;
    Record options = Record::array();
    for (const DataSharingOption& o : sharing.options)
        options.push_back({{"partner", o.partner}, {"key", o.key}, {"value", o.value}});
    // Present even without options, as an empty array.
    r["granular"] = std::move(options);
    Report(r);
}

}  // namespace services
