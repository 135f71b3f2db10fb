#pragma once
// The host's record of what XTensions asked of it and what it called: loads,
// acceptance, setup, group bindings, callback registrations and their
// switching, callback calls, menu items and unloads. Tests and the runner's
// "dump trace" read it.

#include <string>
#include <vector>

#include "xdk/Types.h"

namespace qxphost {

struct TraceEntry {
    enum class Kind {
        Load,            // a bundle was opened; detail: the module path
        LoadFailed,      // detail: why
        Accept,          // acceptance asked; result 1 = yes
        RegisterSetup,   // setup callback registered (flags, priority)
        Priority,        // activation priority (priority)
        VersionCheck,    // detail: the version asked; result
        BindGroup,       // detail: group id; result
        XTBaseGroup,     // detail: the identifier asked and the base; result
        XTBaseCode,      // detail: the identifier asked and the base; result
        Register,        // callback registered (code, flags, priority, id)
        Change,          // registration switched (code, flags, priority, id, result)
        Unregister,      // framework registration dropped (code)
        Call,            // callback called (code, result)
        MenuItem,        // menu item registered (detail: host menu id and item number)
        Setup,           // setup answered (result)
        Refused,         // the XTension refused at activation or setup (result)
        Unload,          // the XTension was unloaded
    };
    Kind kind = Kind::Load;
    xdk::OSType xt = 0;
    xdk::CBCode code = 0;
    xdk::CBFlags flags = 0;
    xdk::CBPriority priority = 0;
    xdk::CBRegID id = 0;
    xdk::XTError result = 0;
    std::string detail;

    // One line, e.g. "register 'KVQT' code 92 flags 7 priority 200 id 3".
    std::string text() const;
};

class Trace {
public:
    void add(TraceEntry entry) { entries_.push_back(std::move(entry)); }
    const std::vector<TraceEntry>& entries() const { return entries_; }
    std::vector<TraceEntry> ofKind(TraceEntry::Kind kind) const;
    // Codes of the Call entries, in order.
    std::vector<xdk::CBCode> calledCodes() const;
    void clear() { entries_.clear(); }
    // Every entry's text, one per line.
    std::string text() const;

private:
    std::vector<TraceEntry> entries_;
};

}  // namespace qxphost
