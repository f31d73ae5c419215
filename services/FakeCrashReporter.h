#pragma once
// A crash reporter for tests: records each call ("SetCollectionEnabled" with "true"/"false").

#include "services/CallLog.h"
#include "services/CrashReporter.h"

namespace services {

class FakeCrashReporter : public CrashReporter {
public:
    void SetCollectionEnabled(bool enabled) override {
        log_.Record("SetCollectionEnabled", {enabled ? "true" : "false"});
    }
    const CallLog& log() const { return log_; }

private:
    CallLog log_;
};

}  // namespace services
