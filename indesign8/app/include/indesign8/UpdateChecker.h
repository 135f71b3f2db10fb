#pragma once
// The application's update checker, in the form the application uses it: a
// shared instance that checks when asked and remembers when it last did.
// This one never reaches a network: a check only records its date (the
// clock), which is all the application shows.

#include <optional>

namespace cocoa {
class Object;
}

namespace indesign8 {

class UpdateChecker {
public:
    static UpdateChecker& shared();
    void checkForUpdates(cocoa::Object* sender);
    // Seconds on the clock; nothing before the first check.
    std::optional<double> lastUpdateCheckDate() const { return lastCheck_; }
    int checkCount() const { return checks_; }

private:
    std::optional<double> lastCheck_;
    int checks_ = 0;
};

}  // namespace indesign8
