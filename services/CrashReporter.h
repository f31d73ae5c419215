#pragma once
// The crash reporter, as the game uses it: collection is switched on at start-up, from the
// dependency-check handler, which may run on a worker thread.

namespace services {

class CrashReporter {
public:
    virtual ~CrashReporter() = default;
    // Any thread.
    virtual void SetCollectionEnabled(bool enabled) = 0;
};

}  // namespace services
