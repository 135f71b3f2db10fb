#pragma once
// The custom slug's settings as both builds' tests start them: the
// generation-9 profile, every slug part at its default and switched on,
// a fixed clock, user and computer names, and a current document.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/CustomSlug.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/EngineProfiles.h"
#include "foundation/Clock.h"
#include "foundation/SystemNames.h"
#include "foundation/Value.h"
#include "profiles9/Profiles.h"
#include "testsupport/ProcessTest.h"

namespace slugtest {

inline const char* const kPartKeys[] = {
    "slugLayout",      "slugProject",        "slugProjectLayout",     "slugDate",     "slugTime",
    "slugPage",        "slugPlateColor",     "slugPrintInfo",         "slugUserName", "slugMachineName",
    "slugRenamedName", "slugSaveToFileName", "slugDestinationFolder", "slugCustom",
};

class CustomSlugFixture : public testsupport::ProcessTest {
protected:
    CustomSlugFixture() : ProcessTest({foundation::timePointFromUtc(2016, 1, 5, 15, 4, 5)}) {}

    void SetUp() override {
        engine::installEngineProfiles(profiles9::lotvane9EngineProfiles());
        engine::LotvaneGlobals::setPreferencesValue(
            engine::mergeStoredPreferences(engine::LotvaneGlobals::profile(), nullptr));
        set("activateCustomSlug", true);
        foundation::setUserName("jdoe");
        foundation::setComputerName("Studio Mac");
        engine::G_DOCSTATUS.projectName = "Brochure.qxp";
        engine::G_DOCSTATUS.layoutName = "Layout 1";
        engine::setCustomSlugProfile({});
    }

    static void set(const std::string& key, const foundation::Value& value) {
        engine::GlobalsAccess().setGlobal(value, key);
    }
    // Only the given parts switched on.
    static void onlyParts(std::initializer_list<const char*> parts) {
        for (const char* key : kPartKeys) set(key, false);
        for (const char* key : parts) set(key, true);
    }
};

}  // namespace slugtest
