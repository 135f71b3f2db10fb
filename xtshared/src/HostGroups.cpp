/*
 * Keeps the one record of host function groups that the module's host calls go through. Setup
 * fills it with bindHostGroups, readers get it from hostGroups, and useHostGroups puts a
 * ready-made record in its place.
 */
#include "xtshared/HostGroups.h"

#include "foundation/ProcessReset.h"
#include "xdk/Kit.h"

namespace xtshared {

namespace {

HostGroups& groups() {
    static HostGroups g;
    // The groups belong to the host that set the XTension up.
    static const foundation::ProcessResetRegistration reset{"xtshared.groups", foundation::ResetLayer::Product,
                                                            [] { groups() = HostGroups{}; }};
    return g;
}

}  // namespace

const HostGroups& hostGroups() { return groups(); }

// Goes on after a group that fails, and stores the record even when the answer is false, so the
// groups that did bind stay usable. The store replaces the whole record, bleed pointer included,
// so useBleedGroup has to come after it.
bool bindHostGroups(const xdk::SetupRecord& setup) {
    HostGroups g;
    bool all = true;
    const auto bind = [&](auto& handle) {
        if (xdk::bindFuncGroup(setup, handle) != xdk::kNoErr) all = false;
    };
    bind(g.string);
    bind(g.xtension);
    bind(g.doc);
    bind(g.getSetDoc);
    bind(g.project);
    bind(g.file);
    bind(g.print);
    bind(g.outputStyle);
    bind(g.xas);
    bind(g.page);
    bind(g.master);
    bind(g.docDisplay);
    bind(g.font);
    bind(g.color);
    bind(g.units);
    bind(g.unicodeProperties);
    bind(g.cursor);
    bind(g.wap);
    groups() = g;
    return all;
}

void useHostGroups(const HostGroups& g) { groups() = g; }

void useBleedGroup(const xdk::OtherXTGroup* bleed) { groups().bleed = bleed; }

}  // namespace xtshared
