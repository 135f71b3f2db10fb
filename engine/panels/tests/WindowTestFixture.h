#pragma once
// A fresh process for the main window's and the naming panels' tests: HOME in
// a temporary folder, empty settings, no windows, the fake host registered,
// and every shared controller dropped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "xtension9/Profiles.h"
#include "FakeOutputHost.h"
#include "cf/Bundle.h"
#include "cf/Preferences.h"
#include "cocoa/Application.h"
#include "automation/User.h"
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

namespace enginetest {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/lotvane-window-XXXXXX";
        home_ = mkdtemp(tmpl);
        setenv("HOME", home_.c_str(), 1);
        resetAll();
        engine::setOutputHost(&host);
        foundation::setUserName("jdoe");
    }

    void TearDown() override {
        resetAll();
        engine::setOutputHost(nullptr);
        foundation::resetSystemNames();
        std::filesystem::remove_all(home_);
    }

    // Drops our controllers before the platform objects they point to.
    static void resetAll() {
        engine::LotvaneWindow::resetSharedInstance();
        engine::LotvaneRenameAtPrint::resetSharedInstance();
        engine::LotvaneSaveToFile::resetSharedInstance();
        engine::LotvanePrint::sharedPrintInstance().resetForTesting();
        engine::LotvaneSourceDocuments::resetSharedInstance();
        engine::LotvaneDestinationFolder::resetSharedInstance();
        engine::LotvanePages::resetSharedInstance();
        engine::LotvaneCustomSlug::resetSharedInstance();
        engine::LotvanePreferences::resetSharedInstance();
        cocoa::resetForTesting();
        cf::Preferences::resetForTesting();
        cf::Bundle::resetRegistryForTesting();
        engine::LotvaneGlobals::resetForTesting();
        engine::installEngineProfiles(xtension9::lotvane9EngineProfiles());
        engine::G_DOCSTATUS.reset();
        engine::G_FILESEQUENCE = 0;
        engine::G_SERIALNUMBERS = {};
        engine::gQuarkLayoutCount = 0;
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
    std::string home_;
};

}  // namespace enginetest
