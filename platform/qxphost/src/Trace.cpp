/*
 * Keeps the sequence of events between the host and its XTensions and writes it out as text, one
 * line for each event. Repeated events cost only a number: distinct_ stores each different entry
 * once, numbers_ finds an entry's index there, and order_ lists those indexes as events happened.
 * add maintains the three together and the readers walk order_ to rebuild the sequence. Entries in
 * distinct_ must therefore never be moved or removed singly; clear empties all three at once.
 */
#include "qxphost/Trace.h"

#include <cstdio>
#include <functional>

#include "foundation/FourCharCode.h"

namespace qxphost {

namespace {

// The longest text is "0x" with eight digits and the closing zero, 11 characters, which fits the
// buffer.
std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

}  // namespace

std::string TraceEntry::text() const {
    const std::string who = foundation::describeFourCC(xt);
    const std::string regs = " code " + std::to_string(code) + " flags " + std::to_string(flags) + " priority " +
                             std::to_string(priority) + " id " + std::to_string(id);
    // A negative result appears as its 32-bit pattern, so -43 reads 0xFFFFFFD5; zero stays a plain
    // "0".
    const std::string answer = " -> " + (result == 0 ? std::string("0") : hex(static_cast<std::uint32_t>(result)));
    switch (kind) {
        case Kind::Load: return "load " + detail;
        case Kind::LoadFailed: return "load-failed " + detail;
        case Kind::Accept: return "accept " + who + " " + detail + (result ? " -> yes" : " -> no");
        case Kind::RegisterSetup:
            return "register-setup " + who + " flags " + std::to_string(flags) + " priority " +
                   std::to_string(priority);
        case Kind::Priority: return "priority " + who + " " + std::to_string(priority);
        case Kind::VersionCheck: return "version-check " + who + " " + detail + answer;
        case Kind::BindGroup: return "bind " + who + " group " + detail + answer;
        case Kind::XTBaseGroup: return "xt-base-group " + who + " " + detail + answer;
        case Kind::XTBaseCode: return "xt-base-code " + who + " " + detail + answer;
        case Kind::Register: return "register " + who + regs;
        case Kind::Change: return "change " + who + regs + answer;
        case Kind::Unregister: return "unregister " + who + " code " + std::to_string(code);
        case Kind::Call: return "call " + who + " code " + std::to_string(code) + answer;
        case Kind::MenuItem: return "menu-item " + who + " " + detail;
        case Kind::Setup: return "setup " + who + answer;
        case Kind::Refused: return "refused " + who + " " + detail + answer;
        case Kind::Unload: return "unload " + who;
        case Kind::RegisterHooks:
            return "register-hooks " + who + " flags " + std::to_string(flags) + " priority " +
                   std::to_string(priority);
        case Kind::Hooks: return "hooks " + who + answer;
        case Kind::DialogCode: return "dialog-code " + who + " " + std::to_string(code) + answer;
        case Kind::InitKit: return "init-kit " + who + " " + detail + answer;
        case Kind::ReportError: return "report-error " + std::to_string(result);
    }
    // Reached only for a kind without a case above, which gives an empty line in the trace.
    return {};
}

std::size_t Trace::EntryHash::operator()(const TraceEntry& e) const {
    // Most entries (every callback call) have no detail: its text is hashed
    // only when there is one. The numbers go in two words.
    std::uint64_t h = e.detail.empty() ? 0 : std::hash<std::string>{}(e.detail);
    // The shifted fields overlap in places, which can only make two entries collide; the map's
    // equality test still tells them apart.
    const std::uint64_t first = (static_cast<std::uint64_t>(e.kind) << 56) ^
                                (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.code)) << 24) ^
                                static_cast<std::uint64_t>(e.xt);
    const std::uint64_t second = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.result)) << 32) ^
                                 (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.id)) << 16) ^
                                 (static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.flags)) << 8) ^
                                 static_cast<std::uint64_t>(static_cast<std::uint32_t>(e.priority));
    // Multiplying after each word makes the order of the words count, so the same bits in first
    // and second do not cancel out.
    for (const std::uint64_t word : {first, second}) h = (h ^ word) * 0x100000001B3ull;
    // Multiplication carries bits only upwards, so the high half is folded back into the low bits.
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void Trace::add(const TraceEntry& entry) {
    // The size before insertion is the index a new entry will get; for a known entry it is ignored
    // and the stored number returned. Adding A, B, A leaves distinct_ as A, B and order_ as 0, 1,
    // 0.
    auto [it, inserted] = numbers_.try_emplace(entry, static_cast<std::uint32_t>(distinct_.size()));
    if (inserted) distinct_.push_back(entry);
    order_.push_back(it->second);
}

std::vector<TraceEntry> Trace::entries() const {
    std::vector<TraceEntry> out;
    out.reserve(order_.size());
    for (const std::uint32_t n : order_) out.push_back(distinct_[n]);
    return out;
}

std::vector<TraceEntry> Trace::ofKind(TraceEntry::Kind kind) const {
    std::vector<TraceEntry> out;
    for (const std::uint32_t n : order_)
        if (distinct_[n].kind == kind) out.push_back(distinct_[n]);
    return out;
}

std::vector<xdk::CBCode> Trace::calledCodes() const {
    std::vector<xdk::CBCode> out;
    for (const std::uint32_t n : order_)
        if (distinct_[n].kind == TraceEntry::Kind::Call) out.push_back(distinct_[n].code);
    return out;
}

void Trace::clear() {
    distinct_.clear();
    numbers_.clear();
    order_.clear();
}

std::string Trace::text() const {
    // Each distinct entry's line is made once.
    std::vector<std::string> lines;
    lines.reserve(distinct_.size());
    // Built in the order of distinct_, so the numbers in order_ index these lines directly.
    for (const auto& e : distinct_) lines.push_back(e.text() + "\n");
    std::string out;
    for (const std::uint32_t n : order_) out += lines[n];
    return out;
}

}  // namespace qxphost
