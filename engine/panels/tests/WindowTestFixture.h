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
#include "engine/ApplicationGlobals.h"
#include "engine/DocumentStatus.h"
#include "engine/InterfaceClasses.h"
#include "engine/LotvaneCustomSlug.h"
#include "engine/LotvaneDestinationFolder.h"
#include "engine/LotvaneGlobals.h"
#include "engine/LotvanePages.h"
#include "engine/LotvanePreferences.h"
#include "engine/LotvanePrint.h"
#include "engine/LotvaneRenameAtPrint.h"
#include "engine/LotvaneSaveToFile.h"
#include "engine/LotvaneSourceDocuments.h"
#include "engine/LotvaneWindow.h"
#include "engine/PanelProfile.h"
#include "engine/RunCounters.h"
#include "foundation/SystemNames.h"
#include "testsupport/ProcessTest.h"
#include "xtension9/Profiles.h"

namespace enginetest {

class WindowFixture : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        installProduct();
        foundation::setUserName("jdoe");
    }

    // What the XTension installs when it loads; again after process.resetAgain().
    void installProduct() {
        engine::installEngineProfiles(xtension9::lotvane9EngineProfiles());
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
