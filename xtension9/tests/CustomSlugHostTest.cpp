// The custom slug as the host prints it: the page, plate and print
// information read from the host, and the four print-time callbacks.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "CustomSlugFixture.h"
#include "SlugFakeHost.h"
#include "cf/Preferences.h"
#include "engine/core/CustomSlug.h"
#include "engine/core/DocumentStatus.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/OutputNaming.h"
#include "foundation/Clock.h"
#include "foundation/Strings.h"
#include "foundation/SystemNames.h"
#include "xtension9/Profiles.h"
#include "xtshared/SlugCallbacks.h"

namespace fs = std::filesystem;
using namespace engine;
using foundation::Value;
using slugtest::pageNumberRecordBytes;
using slugtest::SlugFakeHost;
using xtshared::BleedSetting;
using xtshared::GlyphUse;
using xtshared::PrintSettings;
using xtshared::slug::G_PAGEBEINGPRINTED;
using xtshared::slug::G_PLATEBEINGPRINTED;
using xtshared::slug::xt_print_pageinfo_callback;

namespace {

// Runs the slug text and the print-time callbacks over a fake host. Tests pick the slug parts
// through settings, shape what the host answers through host_, then compare the text built or the
// glyphs and fonts the host was told of. The wrappers read the settings afresh on each call, so a
// test can change one and simply call again. The page and the plate being printed are globals
// shared with the code under test, not fixture members.
class CustomSlugTest : public slugtest::CustomSlugFixture {
protected:
    void SetUp() override {
        CustomSlugFixture::SetUp();
        // Tests leave this global at other values (2, 5, 300), so each one starts again from page
        // 1.
        G_PAGEBEINGPRINTED = 1;
    }

    // The slug the run puts into its output request while the slug is on.
    static std::optional<engine::CustomSlug> requestedSlug() {
        // An empty result becomes a null slug pointer in the wrappers below, which is how the
        // callbacks learn that the output has no slug.
        if (!GlobalsAccess::boolGlobal("activateCustomSlug")) return std::nullopt;
        return engine::currentCustomSlug(engine::slugNames(false));
    }
    // The slug and the callbacks as the XTension runs them, over the host in
    // use (the fake, or one that offers nothing).
    std::string buildCustomSlugString(bool) {
        // Goes straight to currentCustomSlug without the activateCustomSlug check made in
        // requestedSlug, so the text can be tested without switching the slug on.
        return xtshared::slug::outputSlugString(*host(), engine::currentCustomSlug(engine::slugNames(false)));
    }
    int regtext_callback(std::u16string& text) {
        // The optional stays in this local because the callback gets a pointer into it, which must
        // stay valid until the call returns.
        const auto slug = requestedSlug();
        return xtshared::slug::regtext_callback(*host(), slug ? &*slug : nullptr, text);
    }
    int GlyphCollectorCB(void* job) {
        const auto slug = requestedSlug();
        return xtshared::slug::GlyphCollectorCB(*host(), slug ? &*slug : nullptr, job);
    }
    int setplate_callback(std::uint16_t color) { return xtshared::slug::setplate_callback(*host(), color); }
    // Chosen anew on each call, so setting bareHost_ takes effect from the next wrapper call on.
    xtshared::SlugHost* host() { return bareHost_ ? static_cast<xtshared::SlugHost*>(&bare_) : &host_; }

    SlugFakeHost host_;
    // A host that offers none of the slug's calls.
    xtshared::SlugHost bare_;
    bool bareHost_ = false;
};

// ---- page, plate and print information from the host ----

TEST_F(CustomSlugTest, PageTextFollowsThePageBeingPrinted) {
    onlyParts({"slugPage"});
    G_PAGEBEINGPRINTED = 2;
    EXPECT_EQ(buildCustomSlugString(false), " Page 2");
    // The record of page k is asked at master-page count + k.
    EXPECT_EQ(host_.recordRequests.back(), 3);
}

TEST_F(CustomSlugTest, PageTextCases) {
    onlyParts({"slugPage"});
    const std::string dagger = "\xE2\x80\xA0";
    const struct {
        const char* what;
        // The raw bytes as the host hands them over. The last case has just six of them, too few
        // for a full record, and must give an empty name instead of the 3 that can be seen in it.
        std::vector<std::uint8_t> record;
        // The limits are tested from both sides. An index of 2000 is still a page index and 2001
        // is the first dagger value, where the first index names the page: (2, 2001) gives a
        // dagger and 2. Likewise 32767 is accepted and 40000 is not. When no name is found the "
        // Page " label stays.
        std::string slug;
    } cases[] = {
        {"second index names the page", pageNumberRecordBytes(0, 3), " Page 3"},
        {"above 2000 the first index names it, after a dagger", pageNumberRecordBytes(2, 2001),
         " Page " + dagger + "2"},
        {"up to 32767", pageNumberRecordBytes(1, 32767), " Page " + dagger + "1"},
        {"2000 itself is an index", pageNumberRecordBytes(1, 2000), " Page "},
        {"dagger page without a name: no dagger", pageNumberRecordBytes(9, 2001), " Page "},
        {"a second index past 32767 names no page", pageNumberRecordBytes(1, 40000), " Page "},
        {"short record", {0, 0, 0, 0, 3, 0}, " Page "},
    };
    for (const auto& c : cases) {
        // Record 2 belongs to page 1, the page set in SetUp, because one master page comes before
        // it.
        host_.records[2] = c.record;
        EXPECT_EQ(buildCustomSlugString(false), c.slug) << c.what;
    }
    // The last case left a short record that also yields " Page ". Clearing it makes sure the
    // empty name below comes from the closed document.
    host_.records.clear();
    host_.documentOpen = false;
    EXPECT_EQ(buildCustomSlugString(false), " Page ") << "no document";
}

TEST_F(CustomSlugTest, WithoutMasterOffsetPagesAreCountedFromTheRecordIndexes) {
    onlyParts({"slugPage"});
    setCustomSlugProfile({.masterPageOffset = false});
    G_PAGEBEINGPRINTED = 1;
    // Under this profile index 2 prints as page 1, one less than the index, whereas PageTextCases
    // prints index 3 as page 3.
    host_.records[2] = pageNumberRecordBytes(0, 2);
    EXPECT_EQ(buildCustomSlugString(false), " Page 1");
    EXPECT_EQ(host_.recordRequests.back(), 2);
}

TEST_F(CustomSlugTest, PlateOnlyWhileSeparationsPrint) {
    onlyParts({"slugLayout", "slugPlateColor"});
    // The plate is set while separations are off. It is remembered but not shown, and appears as
    // soon as the print settings ask for separations, without a second call.
    setplate_callback(3);
    EXPECT_EQ(buildCustomSlugString(false), " Layout 1");
    host_.printSettings->separations = true;
    EXPECT_EQ(buildCustomSlugString(false), " Layout 1; Plate Cyan");
    // A colour the host cannot name clears the plate: never the last one's name.
    setplate_callback(99);
    EXPECT_EQ(G_PLATEBEINGPRINTED, "");
    EXPECT_EQ(buildCustomSlugString(false), " Layout 1; Plate ");
}

TEST_F(CustomSlugTest, PrintInformationCases) {
    onlyParts({"slugPrintInfo"});
    using foundation::kFixedOne;
    // Type 2 is one amount for all edges, held in fixed point: 6 * kFixedOne prints as 6pt. Type 0
    // stands for page items and type 1 reads the four edge values instead.
    const BleedSetting six{2, 6 * kFixedOne, {}};
    const struct {
        const char* what;
        // The first three flags are negative, horizontal flip and vertical flip; either flip turns
        // Up into Down. The scale prints as its reciprocal, so kFixedOne / 2 gives 1 / 0.5 = 200%,
        // and zero, which has no reciprocal, drops the scale. Without settings the whole part goes
        // and the leading blank is left.
        std::optional<PrintSettings> settings;
        std::optional<BleedSetting> bleed;
        // Both the bleed amount and the scale need a number turned into text. When that fails
        // their figures disappear, but the word Bleed remains.
        bool conversionFails;
        const char* slug;
    } cases[] = {
        {"positive, no flip", PrintSettings{}, six, false, " Pos Emu Up Bleed 6pt Scale 100%"},
        {"negative, vertical flip", PrintSettings{true, false, true, kFixedOne, false}, six, false,
         " Neg Emu Down Bleed 6pt Scale 100%"},
        {"horizontal flip", PrintSettings{false, true, false, kFixedOne, false}, six, false,
         " Pos Emu Down Bleed 6pt Scale 100%"},
        {"bleed of page items", PrintSettings{}, BleedSetting{0, 0, {}}, false,
         " Pos Emu Up Bleed Page Items Scale 100%"},
        {"four edges: first, third, second, fourth", PrintSettings{},
         BleedSetting{1, 0, {1 * kFixedOne, 2 * kFixedOne, 3 * kFixedOne, 4 * kFixedOne}}, false,
         " Pos Emu Up Bleed 1pt 3pt 2pt 4pt  Scale 100%"},
        {"unknown bleed type", PrintSettings{}, BleedSetting{5, 0, {}}, false, " Pos Emu Up Bleed  Scale 100%"},
        {"no bleed setting", PrintSettings{}, std::nullopt, false, " Pos Emu Up Bleed  Scale 100%"},
        {"the scale is the reciprocal", PrintSettings{false, false, false, kFixedOne / 2, false}, six, false,
         " Pos Emu Up Bleed 6pt Scale 200%"},
        {"zero scale is left out", PrintSettings{false, false, false, 0, false}, six, false, " Pos Emu Up Bleed 6pt"},
        {"failed conversions are left out", PrintSettings{}, six, true, " Pos Emu Up Bleed "},
        {"no print settings, no part", std::nullopt, six, false, " "},
    };
    for (const auto& c : cases) {
        // The host lives through the whole loop, so every case sets all three values and nothing
        // carries over from the case before.
        host_.printSettings = c.settings;
        host_.bleed = c.bleed;
        host_.numberToTextFails = c.conversionFails;
        EXPECT_EQ(buildCustomSlugString(false), c.slug) << c.what;
    }
}

// ---- the callbacks ----

TEST_F(CustomSlugTest, RegistrationTextByPosition) {
    onlyParts({"slugLayout"});
    const struct {
        bool active;
        // Position 1 replaces the host's text with the slug, while 0 and 2 put the slug after it.
        // With the slug off the text comes back untouched, even at position 1.
        long position;
        std::u16string text;
    } cases[] = {
        {false, 1, u"ABC"},
        {true, 1, u" Layout 1"},
        {true, 2, u"ABC Layout 1"},
        {true, 0, u"ABC Layout 1"},
    };
    for (const auto& c : cases) {
        set("activateCustomSlug", c.active);
        set("slugPositionType", c.position);
        // The callback edits the string in place, so each case needs a fresh one.
        std::u16string text = u"ABC";
        EXPECT_EQ(regtext_callback(text), 0);
        EXPECT_EQ(text, c.text) << "active " << c.active << ", position " << c.position;
    }
}

TEST_F(CustomSlugTest, TheCallbacksShowTheRequestsSlugWhateverTheSettingsSayLater) {
    onlyParts({"slugCustom", "slugLayout"});
    set("slugCustomText", "As requested");
    set("slugPositionType", 1);
    // Taken while settings and layout name still hold the requested values. The slug must carry
    // its own text and position from here on, since everything it was built from changes below.
    const engine::CustomSlug slug = engine::currentCustomSlug({});
    // What the settings and the document say while the host prints is not
    // what this output was asked for.
    set("activateCustomSlug", false);
    set("slugCustomText", "Changed");
    set("slugPositionType", 0);
    engine::G_DOCSTATUS.layoutName = "Another";
    std::u16string text = u"ABC";
    EXPECT_EQ(xtshared::slug::regtext_callback(host_, &slug, text), 0);
    // The layout comes first although onlyParts lists slugCustom first, so the order of that list
    // does not decide the order in the slug. ABC is gone because the requested position was 1.
    EXPECT_EQ(text, u" Layout 1; As requested");
    int job = 0;
    EXPECT_EQ(xtshared::slug::GlyphCollectorCB(host_, &slug, &job), 0);
    // The glyph callback must register one glyph for each code unit of the text that
    // regtext_callback produced.
    EXPECT_EQ(host_.glyphs.size(), text.size());
    text = u"ABC";
    EXPECT_EQ(xtshared::slug::regtext_callback(host_, nullptr, text), 0);
    EXPECT_EQ(text, u"ABC") << "an output without a slug";
}

TEST_F(CustomSlugTest, LongSlugIsCutAlikeInBothCallbacksWithoutSplittingAPair) {
    onlyParts({"slugCustom"});
    const std::string pair = "\xF0\x9F\x98\x80";  // U+1F600: two code units
    const struct {
        std::size_t letters;
        // The limit is 632 code units, the leading blank included. With 630 letters the blank and
        // the letters take 631 units, so the pair would need units 632 and 633; half of it would
        // fit, and both halves are dropped, leaving 631.
        std::size_t expectedUnits;
    } cases[] = {
        {629, 632},  // " " + 629 + pair = 632: fits whole
        {630, 631},  // the pair would straddle the end: dropped whole
        {700, 632},  // the pair lies beyond the end
    };
    int job = 0;
    for (const auto& c : cases) {
        set("slugCustomText", std::string(c.letters, 'a') + pair);
        // Starts empty so that the size measured is the slug's own, whether it replaces the text
        // or is added to it.
        std::u16string text;
        regtext_callback(text);
        EXPECT_EQ(text.size(), c.expectedUnits) << c.letters;
        // These bytes are U+FFFD, the replacement character, which would point to half a pair left
        // at the cut.
        EXPECT_EQ(foundation::utf8FromUtf16(text).find("\xEF\xBF\xBD"), std::string::npos);

        // The fake host gathers glyphs over calls, so the earlier case's glyphs have to go before
        // counting.
        host_.glyphs.clear();
        GlyphCollectorCB(&job);
        ASSERT_EQ(host_.glyphs.size(), c.expectedUnits) << c.letters;
        for (std::size_t i = 0; i < text.size(); ++i) ASSERT_EQ(host_.glyphs[i].character, text[i]);
    }
}

TEST_F(CustomSlugTest, GlyphsOfTheSlugAreRegisteredAsHelveticaAt12Points) {
    onlyParts({"slugCustom"});
    set("slugCustomText", "Ab");
    int job = 0;
    EXPECT_EQ(GlyphCollectorCB(&job), 0);
    // The font is marked once for the whole slug, while glyphs are registered one by one.
    ASSERT_EQ(host_.fontMarks.size(), 1u);
    EXPECT_EQ(host_.fontMarks[0].job, &job);
    EXPECT_EQ(host_.fontMarks[0].font, 100);
    EXPECT_EQ(host_.fontMarks[0].size, 12 * foundation::kFixedOne);
    const std::u16string chars = u" Ab";
    ASSERT_EQ(host_.glyphs.size(), chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // The fake host numbers its glyphs as character plus 1000, so A (65) is expected as glyph
        // 1065. The leading blank is registered like the letters.
        const GlyphUse expected{
            100,      12 * foundation::kFixedOne,        static_cast<std::uint16_t>(chars[i] + 1000),
            chars[i], host_.unicodeProperties(chars[i]), 1};
        EXPECT_EQ(host_.glyphs[i], expected) << i;
    }
}

TEST_F(CustomSlugTest, GlyphCollectionLeftUnchanged) {
    int job = 0;
    const struct {
        const char* what;
        bool active;
        void* job;
        bool helvetica;
        // Not even the font may be marked in this case, so the mapping has to succeed before the
        // host is told of anything.
        bool mappingFails;
    } cases[] = {
        {"slug off", false, &job, true, false},
        {"no job", true, nullptr, true, false},
        {"no Helvetica", true, &job, false, false},
        {"glyphs not mapped", true, &job, true, true},
    };
    for (const auto& c : cases) {
        set("activateCustomSlug", c.active);
        host_.fonts = c.helvetica ? std::vector<std::string>{"Helvetica"} : std::vector<std::string>{"Times"};
        host_.glyphMappingFails = c.mappingFails;
        host_.glyphs.clear();
        host_.fontMarks.clear();
        // Having nothing to collect still returns 0, the same result as a successful collection.
        EXPECT_EQ(GlyphCollectorCB(c.job), 0);
        EXPECT_TRUE(host_.glyphs.empty()) << c.what;
        EXPECT_TRUE(host_.fontMarks.empty()) << c.what;
    }
}

TEST_F(CustomSlugTest, PageInfoReadsTheEntryOrIgnoresAnIndexOutsideTheList) {
    // Two entries: pages 7 and 300.
    const std::vector<std::uint8_t> entries = {1, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, 44, 1, 0, 0};
    const struct {
        std::vector<std::uint8_t> bytes;
        std::int32_t index;
        std::uint16_t page;
    } cases[] = {
        {entries, 0, 7},
        {entries, 1, 300},
        {entries, 2, 5},                                                           // past the end
        {entries, -1, 5},                                                          // negative
        {std::vector<std::uint8_t>(entries.begin(), entries.begin() + 13), 1, 5},  // partial entry
        {{}, 0, 5},
        {entries, INT32_MAX, 5},
    };
    for (const auto& c : cases) {
        // Page 5 is in neither entry, so finding it afterwards shows that the callback left the
        // global alone.
        G_PAGEBEINGPRINTED = 5;
        EXPECT_EQ(xt_print_pageinfo_callback(c.bytes, c.index), 0);
        EXPECT_EQ(G_PAGEBEINGPRINTED, c.page) << "index " << c.index << " of " << c.bytes.size() << " bytes";
    }
}

TEST_F(CustomSlugTest, AHostWithoutTheCallsLeavesTheHostPartsOut) {
    bareHost_ = true;
    onlyParts({"slugLayout", "slugPage", "slugPlateColor", "slugPrintInfo"});
    // The layout name does not come from the host and survives. The page keeps its label without a
    // name, while the plate and print information parts vanish with their separators.
    EXPECT_EQ(buildCustomSlugString(false), " Layout 1; Page ");
    // A plate name is put in first so that the clearing by setplate_callback can be seen.
    G_PLATEBEINGPRINTED = "Cyan";
    setplate_callback(3);
    EXPECT_EQ(G_PLATEBEINGPRINTED, "");
    int job = 0;
    EXPECT_EQ(GlyphCollectorCB(&job), 0);
}

}  // namespace
