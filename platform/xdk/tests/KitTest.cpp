/*
 * Exercises how function tables are fetched from a host and how host strings convert to and from
 * Mac Roman. FakeHost stands in for the host: a test fills its two maps, takes a SetupRecord from
 * it, and passes that to the binding calls, which reach the maps through the record's procs. A
 * binding succeeds only if the table is present, names the right group and is large enough. The
 * string tests use a plain string group and release each string they create.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "xdk/Kit.h"
#include "xdk/testing/PlainStringGroup.h"

namespace {

using namespace xdk;

TEST(Kit, KitVersionsAreExactFixedValues) {
    // 19.25 and 7.40625 are sums of powers of two (7.40625 is 7 + 13/32), so comparing the doubles
    // for equality is exact.
    EXPECT_EQ(FixedToFloat64(kKitVersion2015.kitVersion), 19.25);
    EXPECT_EQ(FixedToFloat64(kKitVersion10.kitVersion), 7.40625);
    EXPECT_NE(kKitVersion2015, kKitVersion10);
}

// A setup record over a small table of groups and other XTensions' bases.
struct FakeHost {
    // The pointers are borrowed: the tables live in the test body and must outlast every call made
    // through the record.
    std::map<GroupID, const FuncGroupHeader*> groups;
    std::map<OSType, GroupID> xtensionBases;

    SetupRecord record() {
        SetupRecord r;
        // The procs capture nothing and find the maps through this pointer, so the FakeHost must
        // stay alive and in place while the record is used. They read the maps at call time, and
        // leave the output untouched when nothing is found.
        r.hostContext = this;
        r.getXTBaseFuncGroupProc = [](void* ctx, OSType xt, GroupID* out) -> XTError {
            auto& b = static_cast<FakeHost*>(ctx)->xtensionBases;
            auto it = b.find(xt);
            if (it == b.end()) return kXTErrNotFound;
            *out = it->second;
            return kNoErr;
        };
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
    XTXTensionGroup full{{group::kXTXTension, sizeof(XTXTensionGroup)}, nullptr, nullptr};
    // The header states the size of a PlainGroup, which is less than the menu group the caller
    // asks for, so the binding must fail.
    PlainGroup shortTable{{group::kXTXMenu, sizeof(PlainGroup)}};
    // The header names kXTDoc, but the host files this table under kXTApplication, so a lookup by
    // that id finds a table that says it is another group.
    XTXTensionGroup wrongId{{group::kXTDoc, sizeof(XTXTensionGroup)}, nullptr, nullptr};
    FakeHost host;
    host.groups = {{group::kXTXTension, &full.header}, {group::kXTXMenu, &shortTable.header},
                   {group::kXTApplication, &wrongId.header}};
    SetupRecord setup = host.record();

    const XTXTensionGroup* xt = nullptr;
    EXPECT_EQ(bindFuncGroup(setup, xt), kNoErr);
    // The host hands out the address of the header, and the caller gets the whole table at the
    // same address, so the header has to be the first member.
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

TEST(Kit, GroupListBindsInOrderStopsAtTheFirstMissingAndForgetsAll) {
    XTXTensionGroup xtension{{group::kXTXTension, sizeof(XTXTensionGroup)}, nullptr, nullptr};
    PlainGroup tile{{group::kTile, sizeof(PlainGroup)}};
    XTApplicationGroup application{{group::kXTApplication, sizeof(XTApplicationGroup)}, nullptr};
    FakeHost host;
    host.groups = {{group::kXTXTension, &xtension.header},
                   {group::kTile, &tile.header},
                   {group::kXTApplication, &application.header}};
    SetupRecord setup = host.record();

    const XTXTensionGroup* xt = nullptr;
    const PlainGroup* plain = nullptr;
    const XTDocGroup* doc = nullptr;
    const XTApplicationGroup* app = nullptr;
    // A slot refers to the caller's variable, which is how bind fills it and forget clears it.
    // PlainGroup serves more than one group, so its slot is given the id explicitly.
    const FuncGroupList all{slot(xt), slot(group::kTile, plain), slot(app)};
    EXPECT_TRUE(all.bind(setup));
    EXPECT_EQ(xt, &xtension);
    EXPECT_EQ(plain, &tile);
    EXPECT_EQ(app, &application);
    all.forget();
    EXPECT_EQ(xt, nullptr);
    EXPECT_EQ(plain, nullptr);
    EXPECT_EQ(app, nullptr);

    // The host has no document group: the groups after it are not asked for.
    const FuncGroupList missing{slot(xt), slot(doc), slot(app)};
    EXPECT_FALSE(missing.bind(setup));
    // A failed bind does not undo the slots already filled: xt stays set. The application group
    // exists in the host, so a null app proves that the list stopped at doc.
    EXPECT_EQ(xt, &xtension);
    EXPECT_EQ(doc, nullptr);
    EXPECT_EQ(app, nullptr);

    // This only asks whether the group can be had; no variable is bound.
    EXPECT_TRUE(offersFuncGroup(setup, group::kTile));
    EXPECT_FALSE(offersFuncGroup(setup, group::kXTDoc));
}

TEST(Kit, OtherXTensionGroupIsFoundThroughItsBase) {
    constexpr GroupID kBase = 0x4000;
    OtherXTGroup first{{kBase, sizeof(OtherXTGroup)}, fourCC("XPDF")};
    PlainGroup tooShort{{kBase + 10, 4}};
    FakeHost host;
    host.groups = {{kBase, &first.header}, {kBase + 10, &tooShort.header}};
    // Three bases, three outcomes: XPDF leads to a full table, XABL to a header claiming only 4
    // bytes, and QFAU to an id with no group behind it.
    host.xtensionBases = {{fourCC("XPDF"), kBase}, {fourCC("XABL"), kBase + 10}, {fourCC("QFAU"), kBase + 20}};
    SetupRecord setup = host.record();

    GroupID base = 0;
    const OtherXTGroup* table = nullptr;
    EXPECT_EQ(bindOtherXTensionGroup(setup, fourCC("XPDF"), base, table), kNoErr);
    EXPECT_EQ(base, kBase);
    EXPECT_EQ(table, &first);

    struct Row {
        OSType xt;
        XTError expected;
        const char* shows;
    };
    const Row rows[] = {
        {fourCC("XCLU"), kXTErrNotFound, "the XTension is not loaded"},
        {fourCC("QFAU"), kXTErrNotFound, "loaded, but the host has no group at its base"},
        {fourCC("XABL"), kXTErrVersion, "its table is shorter than the caller's"},
    };
    for (const Row& r : rows) {
        // A fresh null pointer for each row, so a table left over from an earlier row cannot hide
        // a wrong result.
        const OtherXTGroup* out = nullptr;
        EXPECT_EQ(bindOtherXTensionGroup(setup, r.xt, base, out), r.expected) << r.shows;
        EXPECT_EQ(out, nullptr) << r.shows;
    }
}

TEST(Kit, RecordsWithoutHostAnswerUnavailable) {
    // Records made without a host must answer with a refusal or an error code instead of calling
    // into one.
    ActivateRecord activate;
    EXPECT_FALSE(activate.acceptXTension(fourCC("KVQT"), 0, 5, kXTKitConstant, 0));
    EXPECT_EQ(activate.registerSetupCallback(nullptr, kCBSetupFlags, kPriorityNormal), kXTErrUnavailable);
    SetupRecord setup;
    EXPECT_EQ(setup.checkVersion(kKitVersion2015), kXTErrUnavailable);
}

}  // namespace

namespace {

using FakeStrings = xdk::testing::PlainStringGroup;

TEST(Kit, MacRomanTextBecomesOneByteACharacterCutAt255) {
    const xdk::XTStringGroup strings = FakeStrings::group();
    struct Row {
        std::u16string host;
        std::string macRoman;
        const char* shows;
    };
    // The split literal in the lone surrogate row ends the hex escape before the b, which is
    // itself a hex digit. In the last row, 254 letters and the first pair make 255 characters, so
    // the second pair is dropped.
    const Row rows[] = {
        {u"Caf\u00e9 \u2020", "Caf\x8E \xA0", "accents, and the dagger as its Mac Roman byte"},
        {u"\u65E5\u672C.qxp", "??.qxp", "one ? per character with no Mac Roman form"},
        {u"a\U0001F600b", "a?b", "a surrogate pair is one character"},
        {u"a\xD800" u"b", "a?b", "a lone surrogate is one character too"},
        {std::u16string(300, u'\u00FC'), std::string(255, '\x9F'), "cut at 255 characters"},
        {std::u16string(254, u'x') + u"\U0001F600\U0001F600", std::string(254, 'x') + "?", "cut between characters"},
    };
    for (const Row& r : rows) {
        xdk::HostStringRef s = nullptr;
        // The length counts UTF-16 units, not characters: a surrogate pair adds 2 here but gives
        // one byte in the result.
        strings.createString(r.host.data(), static_cast<std::uint32_t>(r.host.size()), &s);
        EXPECT_EQ(xdk::hostStringToMacRoman(strings, s), r.macRoman) << r.shows;
        strings.release(s);
    }
    EXPECT_EQ(xdk::hostStringToMacRoman(strings, nullptr), "");
}

TEST(Kit, HostStringsAreMadeFromTheRealLengthOfTheText) {
    const xdk::XTStringGroup strings = FakeStrings::group();
    // A name in a longer buffer: only its own characters become the string.
    const char buffer[] = "Lotvane7.nib\0\0Trailing";
    // The name is exactly 12 characters long, so the view ends before the zero bytes and the text
    // after them.
    xdk::HostStringRef nib = xdk::newHostStringFromMacRoman(strings, std::string_view(buffer, 12));
    EXPECT_EQ(FakeStrings::units(nib), u"Lotvane7.nib");
    strings.release(nib);
    // Split so that the hex escape does not take in the digits 1 and 2; the text is three bytes,
    // the dagger and "12".
    xdk::HostStringRef dagger = xdk::newHostStringFromMacRoman(strings, "\xA0" "12");
    EXPECT_EQ(FakeStrings::units(dagger), u"\u202012");
    strings.release(dagger);
}

}  // namespace
