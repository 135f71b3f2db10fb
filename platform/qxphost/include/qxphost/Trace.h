#pragma once
// The host's record of what XTensions asked of it and what it called: loads,
// acceptance, setup, group bindings, callback registrations and their
// switching, callback calls, menu items and unloads. Tests and the runner's
// "dump trace" read it.

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "xdk/Types.h"

namespace qxphost {

struct TraceEntry {
    enum class Kind {
        Load,           // a bundle was opened; detail: the module path
        LoadFailed,     // detail: why
        Accept,         // acceptance asked; result 1 = yes
        RegisterSetup,  // setup callback registered (flags, priority)
        Priority,       // activation priority (priority)
        VersionCheck,   // detail: the version asked; result
        BindGroup,      // detail: group id; result
        XTBaseGroup,    // detail: the identifier asked and the base; result
        XTBaseCode,     // detail: the identifier asked and the base; result
        Register,       // callback registered (code, flags, priority, id)
        Change,         // registration switched (code, flags, priority, id, result)
        Unregister,     // framework registration dropped (code)
        Call,           // callback called (code, result)
        MenuItem,       // menu item registered (detail: host menu id and item number)
        Setup,          // setup answered (result)
        Refused,        // the XTension refused at activation or setup (result)
        Unload,         // the XTension was unloaded
        RegisterHooks,  // hooks callback registered (flags, priority)
        Hooks,          // the hooks callback answered (result)
        DialogCode,     // a dialog callback code asked for (code; result)
        InitKit,        // kit initialisation asked; detail: version, size, level; result
        ReportError,    // an XTension reported an error (result: the error)
    };
    Kind kind = Kind::Load;
    xdk::OSType xt = 0;
    xdk::CBCode code = 0;
    xdk::CBFlags flags = 0;
    xdk::CBPriority priority = 0;
    xdk::CBRegID id = 0;
    xdk::XTError result = 0;
    std::string detail;

    bool operator==(const TraceEntry&) const = default;

    // One line, e.g. "register 'KVQT' code 92 flags 7 priority 200 id 3".
    std::string text() const;
};

// A long session repeats the same few entries (every page calls the same
// registrations with the same answers), so each distinct entry is kept once
// and the record is a sequence of small numbers: a batch of thousands of
// documents costs a few bytes per call, not a full entry.
class Trace {
public:
    void add(const TraceEntry& entry);
    // Every entry, in the order it was added.
    std::vector<TraceEntry> entries() const;
    std::size_t size() const { return order_.size(); }
    std::vector<TraceEntry> ofKind(TraceEntry::Kind kind) const;
    // Codes of the Call entries, in order.
    std::vector<xdk::CBCode> calledCodes() const;
    void clear();
    // Every entry's text, one per line.
    std::string text() const;

private:
    struct EntryHash {
        std::size_t operator()(const TraceEntry& e) const;
    };
    std::vector<TraceEntry> distinct_;
    std::unordered_map<TraceEntry, std::uint32_t, EntryHash> numbers_;
    // A deque grows without moving what it holds, so a long record never
    // exists twice while it grows.
    std::deque<std::uint32_t> order_;
};

}  // namespace qxphost
