#pragma once
// The host's side of the opaque objects XTensions hold: host strings and
// opened bundle resources. Live objects are counted so that tests can see an
// XTension release what it made.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qxphost/Diagnostics.h"
#include "qxphost/DocumentModel.h"
#include "qxphost/PrintSetup.h"
#include "xdk/FuncGroups.h"

namespace cf {
class Bundle;
}

struct xdk::XTHostString {
    std::u16string units;
    bool isMutable = false;
};

struct xdk::XTResources {
    std::shared_ptr<const cf::Bundle> bundle;
    std::map<std::string, std::string> strings;  // key -> text, of every loaded table
};

// An FSSpec: a POSIX path whose folder exists.
struct xdk::XTFileSpec {
    std::string path;
    // What the host read of the file when asked its type, kept for opening
    // the file through the same file spec: a file is read and parsed once.
    std::optional<qxphost::ReadHostFile> read;
};

struct xdk::XTOutputStyle {
    qxphost::OutputStyleDefinition definition;
    // The host's id of the style (styleID): numbered as the host made its
    // styles, from qxphost::kFirstOutputStyleID, so never the style's place.
    std::int32_t id = 0;
};

struct xdk::XTStyleCollection {
    std::vector<std::unique_ptr<xdk::XTOutputStyle>> styles;
};

struct xdk::XTPrintSession {
    qxphost::Printer printer;
};

namespace qxphost {

xdk::FileSpecRef makeFileSpec(std::string path);
void releaseFileSpec(xdk::FileSpecRef file);
xdk::PrintSessionRef makePrintSession(const Printer& printer);
void releasePrintSession(xdk::PrintSessionRef session);

std::string utf8Of(xdk::HostStringRef s);
// Whether a host string holds this text (nullptr holds "").
bool holdsText(xdk::HostStringRef s, std::string_view utf8);

xdk::HostStringRef makeHostString(std::u16string units, bool isMutable = false);
void releaseHostString(xdk::HostStringRef s);

// The tables handed to XTensions.
const xdk::XTStringGroup& stringGroup();
const xdk::XTXRMGroup& resourceGroup();

}  // namespace qxphost
