/*
 * Turns a dependency status into its fixed name.
 */
#include "services/RemoteConfigService.h"

namespace services {

std::string ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::Missing: return "Missing";
        case DependencyStatus::Disabled: return "Disabled";
        case DependencyStatus::Updating: return "Updating";
        case DependencyStatus::UpdateRequired: return "UpdateRequired";
        case DependencyStatus::PermissionDenied: return "PermissionDenied";
        case DependencyStatus::Invalid: return "Invalid";
        case DependencyStatus::Other: return "Other";
    }
    // Reached only by a value outside the enumerators, such as a cast integer. With no `default`
    // above, compilers can warn when a new enumerator lacks a case.
    return "Other";
}

}  // namespace services
