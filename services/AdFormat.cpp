/*
 * Maps each ad format to a fixed upper-case label, and a value outside the enumeration to UNKNOWN
 * instead of failing.
 */
#include "services/AdFormat.h"

namespace services {

std::string FormatLabel(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::Banner: return "BANNER";
        case AdFormat::MRec: return "MREC";
        case AdFormat::AppOpen: return "APPOPEN";
    }
    return "UNKNOWN";
}

}  // namespace services
