// The shared host layer over a recording setup record and XTension group:
// what is kept and switched, and what the print-time callbacks hand on.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/ProcessReset.h"
#include "testsupport/ProcessTest.h"
#include "xdk/Kit.h"
#include "xdk/testing/PlainStringGroup.h"
#include "xtshared/CallbackSwitch.h"
#include "xtshared/HostGroups.h"
#include "xtshared/HostStrings.h"
#include "xtshared/PrintTimeCallbacks.h"

namespace {

using xdk::CallbackRole;

struct Change {
    xdk::CBCode code;
    xdk::CBFlags flags;
    xdk::CBRegID id;
    bool operator==(const Change&) const = default;
};

std::vector<xdk::CBCode> gRegistered;
std::vector<Change> gChanges;
// The answer of the next change; after it, changes succeed again.
xdk::XTError gNextChangeAnswer = xdk::kNoErr;

xdk::XTError recordRegistration(void*, xdk::CBCode code, xdk::XTCallbackProc, xdk::CBFlags, xdk::CBPriority,
                                xdk::CBRegID* id) {
    gRegistered.push_back(code);
    if (id != nullptr) *id = static_cast<xdk::CBRegID>(100 + gRegistered.size());
    return xdk::kNoErr;
}

xdk::XTError recordChange(xdk::CBCode code, xdk::CBFlags flags, xdk::CBPriority, xdk::CBRegID id) {
    gChanges.push_back({code, flags, id});
    return std::exchange(gNextChangeAnswer, xdk::kNoErr);
}

xdk::XTError noCallback(void*) { return xdk::kNoErr; }

class XTSharedTest : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        testsupport::ProcessTest::SetUp();
        gRegistered.clear();
        gChanges.clear();
        setup.registerCallbackProc = recordRegistration;
        xtension.changeCallbackRegistration = recordChange;
        xtshared::useHostGroups({.string = nullptr, .xtension = &xtension});
    }

    xdk::SetupRecord setup;
    xdk::XTXTensionGroup xtension{};
};

TEST_F(XTSharedTest, EachInterfaceSwitchesItsOwnCodesByTheKeptIds) {
    const struct {
        const xdk::InterfaceCallbackCodes& codes;
        xdk::CBCode registrationText;
        bool hasGlyphs;
    } cases[] = {{xdk::kCallbackCodesSince8, 92, true},
                 {xdk::kCallbackCodesQuarkXPress7, 92, true},
                 {xdk::kCallbackCodesQuarkXPress6, 130, false}};
    for (const auto& c : cases) {
        foundation::resetProcess();
        gRegistered.clear();
        gChanges.clear();
        xtshared::useHostGroups({.string = nullptr, .xtension = &xtension});
        xtshared::useCallbackCodes(c.codes);
        EXPECT_EQ(xtshared::registerSwitchedCallback(setup, CallbackRole::registrationText, noCallback), xdk::kNoErr);
        EXPECT_EQ(xtshared::registerSwitchedCallback(setup, CallbackRole::glyphCollection, noCallback),
                  c.hasGlyphs ? xdk::kNoErr : xdk::kXTErrNotSupported)
            << c.codes.hosts;
        ASSERT_EQ(gRegistered.front(), c.registrationText) << c.codes.hosts;
        EXPECT_EQ(xtshared::GetCBCodeID(c.registrationText), 101);

        xtshared::TurnCBCode_ON(c.registrationText);
        xtshared::switchPrintTimeCallbacksOff();
        std::vector<Change> expected{{c.registrationText, xdk::kCBActive, 101}, {c.registrationText, 0, 101}};
        if (c.hasGlyphs) expected.push_back({810, 0, 102});
        EXPECT_EQ(gChanges, expected) << c.codes.hosts;
    }
}

TEST_F(XTSharedTest, OnlyACallbackLeftOnIsSwitchedOffAgain) {
    xtshared::registerSwitchedCallback(setup, CallbackRole::printJobName, noCallback);  // registered on: id 101
    const Change on{653, xdk::kCBActive, 101};
    const Change off{653, 0, 101};
    xtshared::TurnCBCode_OFF(653);
    xtshared::TurnCBCode_OFF(653);  // already off
    xtshared::TurnCBCode_ON(653);
    xtshared::TurnCBCode_ON(653);  // always asked
    xtshared::TurnCBCode_OFF(653);
    EXPECT_EQ(gChanges, (std::vector<Change>{off, on, on, off}));

    // A switch the host refused leaves the callback as it was: on, so the
    // next switch off is asked again.
    gChanges.clear();
    xtshared::TurnCBCode_ON(653);
    gNextChangeAnswer = xdk::kXTErrNotFound;
    xtshared::TurnCBCode_OFF(653);
    xtshared::TurnCBCode_OFF(653);
    xtshared::TurnCBCode_OFF(653);
    EXPECT_EQ(gChanges, (std::vector<Change>{on, off, off}));
}

TEST_F(XTSharedTest, CodesWithoutAKeptIdAreNeverSwitched) {
    setup.registerCallback(xdk::cbcode::kPageInfo, noCallback, xdk::kCBActive, xdk::kPriorityLate);
    for (xdk::CBCode code : {0, 48, 683, 92, -92}) {
        xtshared::TurnCBCode_ON(code);
        EXPECT_EQ(xtshared::GetCBCodeID(code), 0) << code;
    }
    EXPECT_TRUE(gChanges.empty());
}

TEST_F(XTSharedTest, ASecondSetupKeepsTheNewHostsIdAndTheResetForgetsIt) {
    xtshared::registerSwitchedCallback(setup, CallbackRole::printJobName, noCallback);
    xtshared::registerSwitchedCallback(setup, CallbackRole::printJobName, noCallback);
    EXPECT_EQ(xtshared::GetCBCodeID(653), 102);
    foundation::resetProcess();
    EXPECT_EQ(xtshared::GetCBCodeID(653), 0);
    xtshared::TurnCBCode_ON(653);  // no group either: nothing happens
    EXPECT_TRUE(gChanges.empty());
}

TEST_F(XTSharedTest, OtherCallbacksAreRegisteredUnderTheInterfacesCodeOrNotAtAll) {
    xtshared::useCallbackCodes(xdk::kCallbackCodesQuarkXPress6);
    EXPECT_EQ(
        xtshared::registerCallback(setup, CallbackRole::language, noCallback, xdk::kCBSetupFlags, xdk::kPriorityNormal),
        xdk::kNoErr);
    EXPECT_EQ(xtshared::registerCallback(setup, CallbackRole::pageInfo, noCallback, xdk::kCBActive, xdk::kPriorityLate),
              xdk::kXTErrNotSupported);
    EXPECT_EQ(gRegistered, std::vector<xdk::CBCode>{6});
    EXPECT_EQ(xtshared::GetCBCodeID(6), 0);
}

// A host that offers the document and print groups whole, the page group
// too short for its record, and nothing else.
template <class G>
G offeredGroup() {
    G group{};
    group.header = {G::kGroupID, sizeof(G)};
    return group;
}
const xdk::XTDocGroup gOfferedDoc = offeredGroup<xdk::XTDocGroup>();
const xdk::XTPrintGroup gOfferedPrint = offeredGroup<xdk::XTPrintGroup>();
const xdk::FuncGroupHeader gShortPage{xdk::group::kXTPage, sizeof(xdk::FuncGroupHeader)};

xdk::XTError offerSomeGroups(void*, xdk::GroupID group, const xdk::FuncGroupHeader** table) {
    if (group == xdk::group::kXTDoc)
        *table = &gOfferedDoc.header;
    else if (group == xdk::group::kXTPrint)
        *table = &gOfferedPrint.header;
    else if (group == xdk::group::kXTPage)
        *table = &gShortPage;
    else
        return xdk::kXTErrNotFound;
    return xdk::kNoErr;
}

TEST_F(XTSharedTest, TheFillBindsEachGroupTheHostOffersWholeWhateverIsMissing) {
    const xdk::OtherXTGroup bleed{};
    xtshared::useBleedGroup(&bleed);
    setup.getFuncGroupProc = offerSomeGroups;
    EXPECT_FALSE(xtshared::bindHostGroups(setup));
    const xtshared::HostGroups& g = xtshared::hostGroups();
    EXPECT_EQ(g.doc, &gOfferedDoc);
    EXPECT_EQ(g.print, &gOfferedPrint) << "a missing group before it does not stop the fill";
    EXPECT_EQ(g.page, nullptr) << "a table shorter than the record is not taken";
    EXPECT_EQ(g.string, nullptr);
    EXPECT_EQ(g.xtension, nullptr);
    EXPECT_EQ(g.bleed, nullptr) << "the bleed group belongs to the setup that binds it";
}

TEST(PageEntrySequence, ReadsTheEntrysSixteenBitsAtByteFour) {
    const std::vector<std::uint8_t> entries{0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0, 0, 1, 2, 3, 4, 9};
    const struct {
        std::int32_t index;
        std::optional<std::uint16_t> sequence;
    } cases[] = {{0, 7}, {1, 0x1234}, {2, std::nullopt}, {-1, std::nullopt}, {1 << 29, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(xtshared::pageEntrySequence(entries, c.index), c.sequence) << c.index;
}

struct RecordingHandlers : xtshared::PrintTimeHandlers {
    std::vector<std::string> calls;
    void jobName(std::span<char16_t> name, std::uint16_t& length) override {
        calls.push_back("name " + std::to_string(name.size()) + " " + std::to_string(length));
    }
    xdk::XTError setPlate(std::uint16_t color) override {
        calls.push_back("plate " + std::to_string(color));
        return 5;
    }
};

TEST_F(XTSharedTest, TheCallbacksUnpackTheRecordsForTheHandlersAndNothingElse) {
    xdk::JobNameCBRec name;
    name.nameLength = 60000;
    xdk::SetPlateCBRec plate;
    plate.colorNumber = 3;
    // Without handlers the records stay as the host made them.
    EXPECT_EQ(xtshared::RenamePrintJob(&name), xdk::kNoErr);
    EXPECT_EQ(name.nameLength, 60000);
    EXPECT_EQ(xtshared::setplate_callback(&plate), xdk::kNoErr);

    RecordingHandlers handlers;
    xtshared::usePrintTimeHandlers(&handlers);
    for (auto* callback :
         {xtshared::regtext_callback, xtshared::JobInfoCallback, xtshared::RenamePrintJob, xtshared::GlyphCollectorCB,
          xtshared::xt_print_pageinfo_callback, xtshared::setplate_callback})
        EXPECT_EQ(callback(nullptr), xdk::kNoErr);
    EXPECT_EQ(xtshared::RenamePrintJob(&name), xdk::kNoErr);
    EXPECT_EQ(xtshared::setplate_callback(&plate), 5);
    const std::string capacity = std::to_string(xdk::kJobNameCapacity);
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"name " + capacity + " " + capacity, "plate 3"}));
}

}  // namespace

// Short ASCII texts take their own way to and from host strings; every text
// must come out as the kit's general conversions make and read it, at the
// edges of that way too (its length limit, a first non-ASCII byte at its
// end, a NUL, invalid UTF-8).
TEST(HostStringsTest, TextsGoToAndFromTheHostAsTheKitConvertsThem) {
    const xdk::XTStringGroup strings = xdk::testing::PlainStringGroup::group();
    const std::vector<std::string> texts = {
        "",
        "Layout 1",
        std::string("a\0b", 3),
        std::string(256, 'x'),
        std::string(257, 'y'),
        std::string(254, 'z') + "\xC3\xA9",
        "/Volumes/Work/Caf\xC3\xA9 \xF0\x9F\x98\x80.qxp",
        "bad \xFF byte",
        std::string(300, 'w') + "\xE2\x82\xAC",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        xdk::HostStringRef ours = xtshared::makeString(strings, text);
        xdk::HostStringRef kits = xdk::newHostString(strings, text);
        ASSERT_NE(ours, nullptr);
        EXPECT_EQ(xdk::testing::PlainStringGroup::units(ours), xdk::testing::PlainStringGroup::units(kits));
        EXPECT_EQ(xtshared::stringText(strings, ours), xdk::hostStringToUtf8(strings, kits));
        strings.release(ours);
        strings.release(kits);
    }
    // Text the host holds that no UTF-8 made: lone surrogates, wide units
    // within and beyond the short length.
    const std::vector<std::u16string> hostTexts = {u"plain", u"\xD800 half", std::u16string(256, u'k') + u"\x00E9",
                                                   std::u16string(255, u'k') + u"\x20AC"};
    for (const std::u16string& units : hostTexts) {
        SCOPED_TRACE(units.size());
        xdk::HostStringRef s = nullptr;
        ASSERT_EQ(strings.createString(units.data(), static_cast<std::uint32_t>(units.size()), &s), xdk::kNoErr);
        EXPECT_EQ(xtshared::stringText(strings, s), xdk::hostStringToUtf8(strings, s));
        strings.release(s);
    }
    EXPECT_EQ(xtshared::stringText(strings, nullptr), "");
}
