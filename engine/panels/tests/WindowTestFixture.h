#pragma once
// A fresh process for the main window's and the naming panels' tests: HOME in
// a temporary folder, empty settings, no windows, no shared controllers, the
// deliverable's profiles and the fake host registered.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FakeOutputHost.h"
#include "automation/User.h"
#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cocoa/Application.h"
#include "cocoa/InterfaceLoader.h"
#include "engine/core/ApplicationGlobals.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/RunCounters.h"
#include "engine/panels/InterfaceClasses.h"
#include "engine/panels/LotvaneCustomSlug.h"
#include "engine/panels/LotvaneDestinationFolder.h"
#include "engine/panels/LotvanePages.h"
#include "engine/panels/LotvanePreferences.h"
#include "engine/panels/LotvanePrint.h"
#include "engine/panels/LotvaneRenameAtPrint.h"
#include "engine/panels/LotvaneSaveToFile.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/panels/LotvaneWindow.h"
#include "engine/panels/PanelProfile.h"
#include "foundation/SystemNames.h"
#include "profiles9/Profiles.h"
#include "testsupport/ProcessTest.h"

namespace enginetest {

class WindowFixture : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        installProduct();
        foundation::setUserName("jdoe");
    }

    // What the XTension installs when it loads; again after process.resetAgain().
    void installProduct() {
        engine::installEngineProfiles(profiles9::lotvane9EngineProfiles());
        engine::setOutputHost(&host);
    }

    // Loads the deliverable's interface file, as the XTension does.
    cocoa::InterfaceLoadResult loadInterface() {
        engine::registerEngineInterfaceClasses();
        auto result = cocoa::InterfaceLoader::loadFile(interfacePath());
        EXPECT_TRUE(result.ok) << result.error;
        return result;
    }

    static std::string interfacePath() { return std::string(LOTVANE_SOURCE_DIR) + "/engine/resources/Lotvane9.json"; }

    // The settings with their defaults, as after a first start.
    static void loadDefaults() { engine::LotvaneGlobals().loadPreferencesGlobals(); }
    static void set(const std::string& key, foundation::Value value) {
        engine::LotvaneGlobals::getPreferencesValue()[key] = std::move(value);
    }
    static foundation::Value get(const std::string& key) {
        const auto& prefs = engine::LotvaneGlobals::getPreferencesValue();
        auto it = prefs.find(key);
        return it == prefs.end() ? foundation::Value() : it->second;
    }

    automation::User& user() { return automation::User::shared(); }

    FakeOutputHost host;
    const std::string home_ = home();
};

}  // namespace enginetest
