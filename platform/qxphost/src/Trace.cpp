#include "qxphost/Trace.h"

#include <cstdio>

#include "foundation/FourCharCode.h"

namespace qxphost {

namespace {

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
    const std::string answer = " -> " + (result == 0 ? std::string("0") : hex(static_cast<std::uint32_t>(result)));
    switch (kind) {
        case Kind::Load: return "load " + detail;
        case Kind::LoadFailed: return "load-failed " + detail;
        case Kind::Accept: return "accept " + who + " " + detail + (result ? " -> yes" : " -> no");
        case Kind::RegisterSetup:
            return "register-setup " + who + " flags " + std::to_string(flags) + " priority " + std::to_string(priority);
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
    }
    return {};
}

std::vector<TraceEntry> Trace::ofKind(TraceEntry::Kind kind) const {
    std::vector<TraceEntry> out;
    for (const auto& e : entries_)
        if (e.kind == kind) out.push_back(e);
    return out;
}

std::vector<xdk::CBCode> Trace::calledCodes() const {
    std::vector<xdk::CBCode> out;
    for (const auto& e : entries_)
        if (e.kind == TraceEntry::Kind::Call) out.push_back(e.code);
    return out;
}

std::string Trace::text() const {
    std::string out;
    for (const auto& e : entries_) out += e.text() + "\n";
    return out;
}

}  // namespace qxphost
