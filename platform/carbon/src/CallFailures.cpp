#include "carbon/CallFailures.h"

#include <map>
#include <mutex>

#include "foundation/ProcessReset.h"

namespace carbon {
namespace {

struct Failure {
    OSErr status = noErr;
    int times = 0;  // negative: always
};

struct State {
    std::mutex mutex;
    std::map<std::string, Failure, std::less<>> failures;
};

State& state() {
    static State s;
    static const foundation::ProcessResetRegistration reset{"carbon.callFailures", foundation::ResetLayer::Cocoa + 10,
                                                            [] { clearCallFailures(); }};
    return s;
}

}  // namespace

void failCall(std::string_view call, OSErr status, int times) {
    State& s = state();
    std::lock_guard g(s.mutex);
    if (times == 0 || status == noErr) {
        s.failures.erase(std::string(call));
        return;
    }
    s.failures[std::string(call)] = Failure{status, times};
}

void clearCallFailures() {
    State& s = state();
    std::lock_guard g(s.mutex);
    s.failures.clear();
}

OSErr injectedFailure(std::string_view call) {
    State& s = state();
    std::lock_guard g(s.mutex);
    auto it = s.failures.find(call);
    if (it == s.failures.end()) return noErr;
    const OSErr status = it->second.status;
    if (it->second.times > 0 && --it->second.times == 0) s.failures.erase(it);
    return status;
}

}  // namespace carbon
