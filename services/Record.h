#pragma once
// One report of a service (an analytics event, an attribution record) as the JSON object that the
// local services write as one line and the fakes keep. Fields keep the order they were added in.

#include <nlohmann/json.hpp>

namespace services {

using Record = nlohmann::ordered_json;

}  // namespace services
