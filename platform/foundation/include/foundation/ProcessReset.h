#pragma once
// One way to bring the whole process back to the state of a fresh start.
//
// Every process-wide global (a singleton, a registry, a configurable name, the
// clock) registers, once, when it is first created, a function that restores
// what a freshly started process would find. resetProcess() runs them all, in
// layer order: the product first, then the simulated hosts, the application
// kit, the preference store and bundles, and foundation's own globals last,
// so that a layer may still use the layers below while it resets.
//
// Contract:
// - Call resetProcess() only between tests, or at the start of a runner
//   before anything runs; never while a run, a modal session or a callback
//   is in progress. It is not for production code paths.
// - A reset leaves what a fresh process has: no windows, no queued answers,
//   no registered bundles, no cached preferences, the system clock, default
//   names. It does not destroy objects the caller still owns (a running
//   host, a document): the caller releases those first.
// - A reset must not throw. If one does, the others still run and the first
//   exception is rethrown at the end.
// - A reset may create globals of its own layer or below (those register as
//   usual, and run from the next reset on); calling resetProcess() from a
//   reset is refused with std::logic_error.
// - This library is shared, so a host executable and the plug-in modules it
//   loads with dlopen see one registry. A registration lives exactly as long
//   as its ProcessResetRegistration: keep it in static storage beside the
//   global it resets, and the module's unload (dlclose runs its static
//   destructors) removes it, so an unloaded plug-in never leaves a callback
//   that points into unmapped code.
//
// Typical registration, next to a function-local singleton:
//
//     State& state() {
//         static State s;
//         static const foundation::ProcessResetRegistration reset{
//             "mylib.state", foundation::ResetLayer::Product, [] { state() = State{}; }};
//         return s;
//     }

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Where a registration runs: lower first. Registrations of one layer run in
// the reverse of the order they were made (the newest first, as destructors
// run); a library that needs an order of its own inside a layer adds a small
// offset (ResetLayer::Cocoa + 1).
namespace ResetLayer {
constexpr int Product = 100;     // deliverables: engine, XTensions, installers
constexpr int Host = 200;        // simulated hosts and their rendering
constexpr int Cocoa = 300;       // the application kit: windows, run loop, the scripted user
constexpr int Cf = 400;          // preference store, bundle registry
constexpr int Foundation = 500;  // clock, boot volume, system names
}  // namespace ResetLayer

// Runs every registered reset once, in layer order. Refused (logic_error)
// when called from inside a reset.
void resetProcess();

// The names of the registrations, in the order resetProcess runs them.
std::vector<std::string> processResetNames();

// A registration that lasts as long as this object. Not copyable or movable:
// its address identifies it, and it belongs in static storage.
class ProcessResetRegistration {
public:
    ProcessResetRegistration(std::string_view name, int layer, std::function<void()> reset);
    ~ProcessResetRegistration();
    ProcessResetRegistration(const ProcessResetRegistration&) = delete;
    ProcessResetRegistration& operator=(const ProcessResetRegistration&) = delete;

private:
    std::uint64_t id_;
};

}  // namespace foundation
