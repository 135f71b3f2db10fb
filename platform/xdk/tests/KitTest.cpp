#include <gtest/gtest.h>

#include <map>

#include "xdk/Kit.h"

namespace {

using namespace xdk;

TEST(Kit, KitVersionsAreExactFixedValues) {
    EXPECT_EQ(FixedToFloat64(kKitVersion2015.kitVersion), 19.25);
    EXPECT_EQ(FixedToFloat64(kKitVersion10.kitVersion), 7.40625);
    EXPECT_NE(kKitVersion2015, kKitVersion10);
}

// A setup record over a small table of groups.
struct FakeHost {
    std::map<GroupID, const FuncGroupHeader*> groups;

    SetupRecord record() {
        SetupRecord r;
        r.hostContext = this;
        r.getFuncGroupProc = [](void* ctx, GroupID id, const FuncGroupHeader** out) -> XTError {
            auto& g = static_cast<FakeHost*>(ctx)->groups;
            auto it = g.find(id);
            if (it == g.end()) return kXTErrNotFound;
            *out = it->second;
            return kNoErr;
        };
        return r;
    }
};

TEST(Kit, BinderChecksPresenceIdAndSize) {
    XTXTensionGroup full{{group::kXTXTension, sizeof(XTXTensionGroup)}, nullptr};
    PlainGroup shortTable{{group::kXTXMenu, sizeof(PlainGroup)}};
    XTXTensionGroup wrongId{{group::kXTDoc, sizeof(XTXTensionGroup)}, nullptr};
    FakeHost host;
    host.groups = {{group::kXTXTension, &full.header}, {group::kXTXMenu, &shortTable.header},
                   {group::kXTApplication, &wrongId.header}};
    SetupRecord setup = host.record();

    const XTXTensionGroup* xt = nullptr;
    EXPECT_EQ(bindFuncGroup(setup, xt), kNoErr);
    EXPECT_EQ(xt, &full);

    const XTXMenuGroup* menu = nullptr;
    EXPECT_NE(bindFuncGroup(setup, menu), kNoErr);
    EXPECT_EQ(menu, nullptr);

    const XTApplicationGroup* app = nullptr;
    EXPECT_NE(bindFuncGroup(setup, app), kNoErr);
    const XTDocGroup* doc = nullptr;
    EXPECT_EQ(bindFuncGroup(setup, doc), kXTErrNotFound);
    EXPECT_EQ(doc, nullptr);
}

TEST(Kit, RecordsWithoutHostAnswerUnavailable) {
    ActivateRecord activate;
    EXPECT_FALSE(activate.acceptXTension(fourCC("KVQT"), 0, 5, kXTKitConstant, 0));
    EXPECT_EQ(activate.registerSetupCallback(nullptr, kCBSetupFlags, kPriorityNormal), kXTErrUnavailable);
    SetupRecord setup;
    EXPECT_EQ(setup.checkVersion(kKitVersion2015), kXTErrUnavailable);
}

}  // namespace
