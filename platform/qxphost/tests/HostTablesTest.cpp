// Host data and bookkeeping that need no XTension: profiles, the other
// XTensions' table and the callback registry.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qxphost/CallbackRegistry.h"
#include "qxphost/HostProfile.h"
#include "qxphost/OtherXTensions.h"
#include "xdk/CallbackRecords.h"

namespace {

using namespace qxphost;

// Asks lookup tables for known and unknown names, then drives a callback registry and the trace it
// writes to. The registry tests share a fixture whose plain callbacks note their turn in one
// static list: a test registers them, lets call run them and compares both the returned count and
// the list. The last test feeds a trace directly and compares what comes back as entries, codes
// and text.
TEST(HostProfile, VersionsSpeakTheirKits) {
    struct Row {
        const char* name;
        const char* product;
        xdk::InterfaceVersion kit;
    };
    for (const Row& r :
         {Row{"2016", "QuarkXPress 2016", xdk::kKitVersion2015}, Row{"2015", "QuarkXPress 2015", xdk::kKitVersion2015},
          Row{"QuarkXPress 10", "QuarkXPress 10", xdk::kKitVersion10},
          Row{"12.0", "QuarkXPress 2016", xdk::kKitVersion2015}, Row{"9", "QuarkXPress 9", xdk::kKitVersion9},
          Row{"8.0", "QuarkXPress 8", xdk::kKitVersion8}}) {
        const HostProfile* p = findHostProfile(r.name);
        ASSERT_NE(p, nullptr) << r.name;
        EXPECT_EQ(p->productName, r.product);
        EXPECT_EQ(p->interface, r.kit) << r.name;
    }
    EXPECT_EQ(findHostProfile("7"), nullptr);
    // Only the older versions speak the older interface.
    EXPECT_EQ(findHostProfile("9")->older->acceptedInterface, xdk::kXTInterface9);
    EXPECT_EQ(findHostProfile("8")->older->setupKitVersion, xdk::kXTSetupKit8);
    EXPECT_FALSE(findHostProfile("10")->older);
    EXPECT_EQ(defaultHostProfile().key, "2016");
}

TEST(OtherXTensions, WithholdingHidesEveryIdentifierOfTheXTension) {
    const xdk::OSType layersCallbacks = xdk::fourCC("QLY\0");
    OtherXTensionTable all;
    EXPECT_TRUE(all.baseCode(layersCallbacks));
    EXPECT_TRUE(all.baseGroup(xdk::fourCC("QLYI")));
    // Colour management: four groups from its base, callbacks under 'XCLR'.
    const auto cms = all.baseGroup(xdk::fourCC("XCLU"));
    ASSERT_TRUE(cms);
    for (xdk::GroupID g = *cms; g < *cms + 4; ++g) EXPECT_NE(all.group(g), nullptr);
    // The base is the first of a half-open range: base to base + 3 exist, and base + 4 belongs to
    // nothing in the table.
    EXPECT_EQ(all.group(*cms + 4), nullptr);
    EXPECT_TRUE(all.baseCode(xdk::fourCC("XCLR")));
    EXPECT_FALSE(all.baseCode(xdk::fourCC("XCLU")));

    // A name, a group identifier and a callback identifier all select the same XTension, and
    // withholding by one of them must hide the others too.
    for (const char* name : {"layers", "QLYI", "QLY"}) {
        OtherXTensionTable t({name});
        EXPECT_FALSE(t.baseCode(layersCallbacks)) << name;
        EXPECT_FALSE(t.baseGroup(xdk::fourCC("QLYI"))) << name;
        EXPECT_EQ(t.group(*all.baseGroup(xdk::fourCC("QLYI"))), nullptr) << name;
        EXPECT_TRUE(t.baseGroup(xdk::fourCC("XPTA"))) << name;
    }
    OtherXTensionTable noColour({"XCLR"});
    EXPECT_FALSE(noColour.baseGroup(xdk::fourCC("XCLU")));
    EXPECT_EQ(findOtherXTension("spelling"), nullptr);
}

class RegistryTest : public ::testing::Test {
protected:
    static xdk::XTError first(void*) {
        order().push_back(1);
        return xdk::kNoErr;
    }
    static xdk::XTError second(void*) {
        order().push_back(2);
        return xdk::kNoErr;
    }
    // The list is static because the callbacks are plain functions and the tests pass them a null
    // argument. It outlasts a single test, which is why SetUp empties it.
    static std::vector<int>& order() {
        static std::vector<int> o;
        return o;
    }
    void SetUp() override { order().clear(); }

    // Must stay above registry, which is built from it: members are initialised in the order they
    // are declared.
    Trace trace;
    CallbackRegistry registry{trace};
    int owner = 0;
};

TEST_F(RegistryTest, CallsActiveRegistrationsByPriorityThenOrder) {
    // Added first but with the highest number, so it runs last: a lower priority number goes
    // earlier.
    registry.add(&owner, 1, 683, second, {}, xdk::kCBActive, 500);
    const auto off = registry.add(&owner, 1, 683, first, {}, xdk::kCBActive, 200);
    registry.add(&owner, 1, 683, first, {}, xdk::kCBActive, 200);
    EXPECT_EQ(registry.call(683, nullptr), 3);
    EXPECT_EQ(order(), (std::vector<int>{1, 1, 2}));

    EXPECT_EQ(registry.change(683, xdk::kCBInactive, 200, off), xdk::kNoErr);
    order().clear();
    EXPECT_EQ(registry.call(683, nullptr), 2);
    EXPECT_EQ(registry.call(92, nullptr), 0);
}

TEST_F(RegistryTest, ChangeNeedsTheRegistrationsOwnCode) {
    const auto id = registry.add(&owner, 1, 681, first, {}, xdk::kCBActive, 200);
    EXPECT_EQ(registry.change(92, xdk::kCBInactive, 200, id), xdk::kXTErrNotFound);
    EXPECT_EQ(registry.change(681, xdk::kCBInactive, 200, 999), xdk::kXTErrNotFound);
    EXPECT_TRUE(registry.find(id)->active());
    EXPECT_EQ(trace.ofKind(TraceEntry::Kind::Change).size(), 2u);
}

TEST_F(RegistryTest, ACallbackMaySwitchOffWhatFollowsIt) {
    // Captured by reference below, because the ID it will hold exists only after the second
    // registration.
    xdk::CBRegID later = 0;
    registry.add(
        &owner, 1, 681, nullptr,
        [&](void*) {
            registry.change(681, xdk::kCBInactive, 200, later);
            return xdk::kNoErr;
        },
        xdk::kCBActive, 100);
    later = registry.add(&owner, 1, 681, first, {}, xdk::kCBActive, 200);
    // The active flag has to be looked at just before each callback, not once at the start, or the
    // one at 200 would still run.
    EXPECT_EQ(registry.call(681, nullptr), 1);
    EXPECT_TRUE(order().empty());
}

// More registrations of a code than a call keeps in place: still by
// priority then registration order, of one owner when asked; a handler
// that drops its own registration while it runs finishes unharmed.
TEST_F(RegistryTest, ManyRegistrationsOfACodeKeepTheirOrder) {
    int other = 0;
    std::vector<int> calls;
    std::vector<xdk::CBRegID> ids(12);
    for (int i = 0; i < 12; ++i) {
        // Multiples of 3 get 100, the other odd numbers 290 and the other even ones 300. That
        // gives the groups 0 3 6 9, then 1 5 7 11, then 2 4 8 10.
        const xdk::CBPriority priority = static_cast<xdk::CBPriority>(i % 3 == 0 ? 100 : 300 - 10 * (i % 2));
        ids[static_cast<std::size_t>(i)] = registry.add(
            i == 7 ? static_cast<const void*>(&other) : &owner, 1, 92, nullptr,
            [&, i, text = std::string(64, 'x')](void*) {
                // Handler 4 removes itself before it reads i and text, so its captures must
                // outlive the removal; the sum below equals i only while text still has its 64
                // characters.
                if (i == 4) registry.remove(ids[4]);
                calls.push_back(i + static_cast<int>(text.size()) - 64);
                return xdk::kNoErr;
            },
            xdk::kCBActive, priority);
    }
    EXPECT_EQ(registry.call(92, nullptr), 12);
    EXPECT_EQ(calls, (std::vector<int>{0, 3, 6, 9, 1, 5, 7, 11, 2, 4, 8, 10}));
    calls.clear();
    // Handler 4 is gone since the first call and 7 has another owner, which leaves 10 of 12.
    EXPECT_EQ(registry.call(92, nullptr, &owner), 10);
    EXPECT_EQ(calls, (std::vector<int>{0, 3, 6, 9, 1, 5, 11, 2, 8, 10}));
}

TEST_F(RegistryTest, RemovingAnOwnerDropsOnlyItsRegistrations) {
    int other = 0;
    registry.add(&owner, 1, 5, first, {}, xdk::kCBSetupFlags, 200);
    registry.add(&other, 2, 5, second, {}, xdk::kCBSetupFlags, 200);
    // Both owners hold 0, so they can be told apart only by address.
    registry.removeOwner(&owner);
    EXPECT_EQ(registry.call(5, nullptr), 1);
    EXPECT_EQ(order(), (std::vector<int>{2}));
}

}  // namespace

// The trace keeps repeated entries once; what it gives back must still be
// every entry in the order it came, including after a clear.
TEST(TraceTest, RepeatedEntriesComeBackInOrder) {
    Trace trace;
    TraceEntry load;
    load.kind = TraceEntry::Kind::Load;
    load.detail = "/x/a.so";
    TraceEntry call;
    call.kind = TraceEntry::Kind::Call;
    call.xt = 0x4B565154;  // 'KVQT'
    call.code = 683;
    TraceEntry failed = call;
    failed.result = -50;
    TraceEntry other = call;
    other.code = 48;

    // Seven entries, four of them different; failed and other each differ from call in a single
    // field.
    const std::vector<TraceEntry> added{load, call, other, call, failed, other, call};
    for (const auto& e : added) trace.add(e);
    EXPECT_EQ(trace.entries(), added);
    EXPECT_EQ(trace.size(), added.size());
    EXPECT_EQ(trace.calledCodes(), (std::vector<xdk::CBCode>{683, 48, 683, 683, 48, 683}));
    EXPECT_EQ(trace.ofKind(TraceEntry::Kind::Call).at(3), failed);
    // A failed result prints as unsigned 32-bit hex: -50 is 2^32 - 50, or 0xFFFFFFCE.
    EXPECT_EQ(trace.text(),
              "load /x/a.so\ncall 'KVQT' code 683 -> 0\ncall 'KVQT' code 48 -> 0\ncall 'KVQT' code 683 -> 0\n"
              "call 'KVQT' code 683 -> 0xFFFFFFCE\ncall 'KVQT' code 48 -> 0\ncall 'KVQT' code 683 -> 0\n");

    trace.clear();
    EXPECT_TRUE(trace.entries().empty());
    // Both entries were known before the clear, so anything left over from the old list would show
    // here.
    trace.add(other);
    trace.add(load);
    EXPECT_EQ(trace.entries(), (std::vector<TraceEntry>{other, load}));
}
