// What an engine test leaves behind is gone for the next one: every global
// of the engine returns to a fresh process's state when the process resets.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeOutputHost.h"
#include "FakePreflightFactsSource.h"
#include "engine/core/ApplicationGlobals.h"
#include "engine/core/CustomSlug.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/MenuKeystroke.h"
#include "engine/core/RunCounters.h"
#include "engine/panels/EngineProfiles.h"
#include "engine/panels/LotvaneDestinationFolder.h"
#include "engine/panels/LotvanePreferences.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneRenameAtPrint.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/LotvaneWindow.h"
#include "engine/panels/PanelProfile.h"
#include "engine/panels/PanelRefresh.h"
#include "engine/run/OutputHost.h"
#include "engine/run/PreflightDriver.h"
#include "engine/run/PreflightFactsSource.h"
#include "foundation/ProcessReset.h"
#include "profiles9/Profiles.h"
#include "testsupport/ProcessTest.h"

namespace {

using enginetest::FakeOutputHost;

// Owns the two fakes that some cases register by address. They live as long as the test, so the
// registered pointers stay valid until the reset in the middle of the body drops them.
class EngineReset : public testsupport::ProcessTest {
protected:
    FakeOutputHost host;
    enginetest::FakePreflightFactsSource facts;
};

// Something a test may leave, and how to tell it is as a fresh
// process has it.
struct Leftover {
    // Appended to the failure message, since all cases run in one test and a line number would not
    // tell which one failed.
    const char* what;
    // Has to change something that fresh looks at; otherwise the check before the reset fails.
    std::function<void()> leave;
    // Asked twice, once before the reset, where it must be false, and once after, where it must be
    // true. It should therefore only read.
    std::function<bool()> fresh;
};

// Takes weak references to the shared controllers, dirties all the state, proves that it is dirty,
// resets once, and then checks everything together. Because the cases share one process, a new
// case must not undo what an earlier one left.
TEST_F(EngineReset, WhatATestLeavesIsGoneAfterTheReset) {
    const std::vector<Leftover> cases = {
        {"a setting changed",
         [] {
             // Profiles and settings are loaded first, as in a normal start, and then one value is
             // changed. Fresh here means that the key has no value at all, not that it is back at
             // its default.
             engine::installEngineProfiles(profiles9::lotvane9EngineProfiles());
             engine::LotvaneGlobals().loadPreferencesGlobals();
             engine::GlobalsAccess().setGlobal(foundation::Value(7L), "copies");
         },
         [] { return engine::GlobalsAccess().getGlobal("copies").isNull(); }},
        {"the document list filled",
         [] {
             foundation::Dictionary entry;
             entry["filePath"] = std::string("/docs/a.qxp");
             engine::LotvaneGlobals::setFileListValue({foundation::Value(entry)});
         },
         [] { return engine::LotvaneGlobals::fileList().empty(); }},
        {"the settings profile installed", [] { engine::installEngineProfiles(profiles9::lotvane9EngineProfiles()); },
         [] { return engine::LotvaneGlobals::profile().domain.empty(); }},
        {"the panels profile installed", [] { engine::installEngineProfiles(profiles9::lotvane9EngineProfiles()); },
         [] { return engine::panelProfile().bundleIdentifier == engine::PanelProfile{}.bundleIdentifier; }},
        {"the slug and user guide profiles installed",
         [] { engine::installEngineProfiles(profiles9::lotvane9EngineProfiles()); },
         [] {
             // Both profiles must be back for this to be true, so a reset that clears just one of
             // them fails after the reset. The slug example is compared with a default-constructed
             // profile, which keeps the check right if that default changes.
             return engine::userGuideLocation().bundleIdentifier.empty() &&
                    engine::customSlugProfile().blueExample == engine::CustomSlugProfile{}.blueExample;
         }},
        {"the preflight profile installed",
         [] {
             // Sets one field by hand; the check afterwards reads the same field.
             engine::PreflightProfile profile;
             profile.hostName = "QuarkXPress";
             engine::setPreflightProfile(profile);
         },
         [] { return engine::preflightProfile().hostName.empty(); }},
        {"a run's log", [] { engine::LotvanePrint::sharedPrintInstance().addNewBatchFileLogEntry("/docs/a.qxp"); },
         [] { return engine::LotvanePrint::sharedPrintInstance().exportLogArray().empty(); }},
        {"a simulated run's batch and counters",
         [] {
             // Gives each value something other than its fresh state, so that none of them can
             // pass the later check by having been left alone.
             engine::G_ISSIMULATIONMODE = true;
             engine::G_OUTPUTBATCH.layoutCount = 2;
             engine::G_SERIALNUMBERS.saveToFile = 5;
             engine::G_FILESEQUENCE = 4;
             engine::G_PREFLIGHTERRORCOUNTER = 2;
             engine::gQuarkLayoutCount = 3;
         },
         [] {
             // One value still dirty is enough to make this false. Before the reset that means the
             // case passes as soon as any of the six was changed; after it, all six must be back.
             return !engine::G_ISSIMULATIONMODE && engine::G_OUTPUTBATCH.layoutCount == 0 &&
                    engine::G_SERIALNUMBERS.saveToFile == 0 && engine::G_FILESEQUENCE == 0 &&
                    engine::G_PREFLIGHTERRORCOUNTER == 0 && engine::gQuarkLayoutCount == 0;
         }},
        {"a preflight verdict", [] { engine::G_STOPPRINTING = engine::G_SKIPDOCUMENT = true; },
         [] { return !engine::G_STOPPRINTING && !engine::G_SKIPDOCUMENT && !engine::G_CONTINUEANYWAY; }},
        {"the current document", [] { engine::G_DOCSTATUS.projectName = "Brochure.qxp"; },
         [] { return engine::G_DOCSTATUS.projectName == engine::DocumentStatus{}.projectName; }},
        {"the output host registered", [this] { engine::setOutputHost(&host); },
         [] { return engine::outputHost() == nullptr; }},
        {"the preflight facts registered", [this] { engine::setPreflightFactsSource(&facts); },
         [] { return engine::preflightFactsSource() == nullptr; }},
        {"a menu keystroke handler", [] { engine::setMenuKeystrokeHandler([] {}); },
         [] { return !engine::applyMenuKeystroke(); }},
        {"a drop highlighted", [] { engine::highlightRect = engine::isDestinationAreaHighlight = true; },
         [] { return !engine::highlightRect && !engine::isDestinationAreaHighlight; }},
        {"the window's closed check", [] { engine::gCheckForWindowClosed = true; },
         [] { return !engine::gCheckForWindowClosed && !engine::gCheckWindowClosedTimer; }},
    };

    // The shared controllers: the reset lets every one of them go.
    struct Instance {
        const char* what;
        // Returning shared_ptr<void> lets controllers of unrelated classes stand in one table
        // while still sharing each object's own reference count.
        std::function<std::shared_ptr<void>()> make;
    };
    const std::vector<Instance> instances = {
        {"the output controller", [] { return std::shared_ptr<void>(engine::LotvanePrint::sharedPrintInstancePtr()); }},
        {"the main window", [] { return std::shared_ptr<void>(engine::LotvaneWindow::sharedPointer()); }},
        {"the document list", [] { return std::shared_ptr<void>(engine::LotvaneSourceDocuments::sharedPointer()); }},
        {"the preferences", [] { return std::shared_ptr<void>(engine::LotvanePreferences::sharedPointer()); }},
        {"the destination folder",
         [] { return std::shared_ptr<void>(engine::LotvaneDestinationFolder::sharedPointer()); }},
        {"rename at print", [] { return std::shared_ptr<void>(engine::LotvaneRenameAtPrint::sharedPointer()); }},
        {"save to file", [] { return std::shared_ptr<void>(engine::LotvaneSaveToFile::sharedPointer()); }},
    };
    // Weak references, so the test itself does not keep a controller alive and expired() tells
    // whether the last owner has let go.
    std::vector<std::weak_ptr<void>> held;
    held.reserve(instances.size());
    // The shared pointer that make returns is gone at the end of each step. The order is kept, so
    // held[i] belongs to instances[i] in the check at the end.
    for (const auto& i : instances) held.push_back(i.make());

    // All cases leave their state before any is checked, so a case that cleans up after another
    // shows up in the next loop.
    for (const auto& c : cases) c.leave();
    // Guards the test against itself: without this check a case that changes nothing would pass
    // after the reset and prove nothing.
    for (const auto& c : cases) EXPECT_FALSE(c.fresh()) << c.what << ": the case leaves nothing to reset";

    // Resets inside the test body, so the state can be looked at on both sides of it.
    process.resetAgain();

    for (const auto& c : cases) EXPECT_TRUE(c.fresh()) << c.what;
    // A controller still held by anyone, for example by another controller or a global, has not
    // expired and is reported by name.
    for (std::size_t i = 0; i < instances.size(); ++i) EXPECT_TRUE(held[i].expired()) << instances[i].what;
}

// The run state resets first, then the panels it points at, then the
// settings both read; all before the application kit and the preference
// store under them.
TEST_F(EngineReset, TheEngineResetsAboveThePlatformInItsOwnOrder) {
    // Touches the output controller, the document list and the settings before the names are read,
    // so that resets registered on first use are in the list.
    engine::LotvanePrint::sharedPrintInstance();
    engine::LotvaneSourceDocuments::sourceDocumentsInstance();
    engine::LotvaneGlobals::fileList();
    const std::vector<std::string> names = foundation::processResetNames();
    // Gives the position of a name in the reset order. A missing name gives the list's size: on
    // the left of a comparison that fails anyway, but on the right it would pass, so EXPECT_NE is
    // what catches it there.
    auto at = [&](const std::string& name) {
        const auto it = std::find(names.begin(), names.end(), name);
        EXPECT_NE(it, names.end()) << name;
        return it - names.begin();
    };
    // The comparisons form a chain, so print also comes before cocoa without a line of its own.
    // Nothing is said about the order of cocoa and cf.preferences between themselves.
    EXPECT_LT(at("engine.print"), at("engine.panel"));
    EXPECT_LT(at("engine.panel"), at("engine.settings"));
    EXPECT_LT(at("engine.settings"), at("cocoa"));
    EXPECT_LT(at("engine.settings"), at("cf.preferences"));
}

}  // namespace
