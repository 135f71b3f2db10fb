// One composer, filled with each deliverable's numbering as data.

#include "engine/core/NameComposer.h"

#include <gtest/gtest.h>

namespace {

using K = engine::NamingComponentKind;

engine::NamingComponentTable table() {
    engine::NamingComponentTable t;
    t.items = {{1, K::separator},    {2, K::projectName}, {3, K::layoutName},   {4, K::projectAndLayout},
               {6, K::fileSequence}, {7, K::pageRange},   {8, K::serialNumber}, {10, K::userName},
               {12, K::extension},   {14, K::customText}};
    return t;
}

engine::NameFacts facts(int* pageRangeAsked = nullptr) {
    engine::NameFacts f;
    f.documentName = "Brochure";
    f.layoutName = "Cover";
    f.fileSequence = 7;
    f.pageRange = [pageRangeAsked] {
        if (pageRangeAsked) ++*pageRangeAsked;
        return std::string("i-v");
    };
    f.serialNumbers = {42, 43, 44, 45};
    f.userName = "jdoe";
    f.extension = ".pdf";
    return f;
}

TEST(NameComposer, ComponentsInOrderWithTheTablesPadding) {
    const struct {
        std::array<long, 4> components;
        long width;
        const char* expected;
    } cases[] = {
        {{2, 0, 0, 0}, 3, "Brochure"},
        {{4, 14, 8, 12}, 3, "Brochure_Cover-044.pdf"},  // each position its own serial
        {{8, 8, 8, 8}, 0, "42434445"},
        {{6, 7, 1, 99}, 4, "00070i-v"},  // separators and unlisted indexes give nothing
        {{10, 3, -1, 14}, 6, "jdoeCover-"},
        {{8, 0, 0, 0}, -2, "42"},
    };
    for (const auto& c : cases) {
        engine::NameComponentSettings settings;
        settings.components = c.components;
        settings.customTexts = {"-", "-", "-", "-"};
        settings.numberWidth = c.width;
        EXPECT_EQ(engine::composeName(table(), settings, facts()), c.expected) << c.expected;
    }
}

TEST(NameComposer, AnotherNumberingPadsOtherComponentsWithinALimit) {
    engine::NamingComponentTable other;
    other.items = {{3, K::projectName}, {5, K::fileSequence}, {6, K::pageRange}, {7, K::serialNumber}};
    other.unlisted = K::none;
    other.paddedKinds = {K::fileSequence, K::serialNumber};
    other.paddingLimit = 5;
    engine::NameComponentSettings settings;
    settings.components = {6, 5, 7, 2};
    settings.numberWidth = 9;
    EXPECT_EQ(engine::composeName(other, settings, facts()), "i-v0000700044")
        << "the page range stays as it is, numbers are padded only to the limit";
}

TEST(NameComposer, ThePageRangeIsAskedOnlyWhenShown) {
    int asked = 0;
    engine::NameComponentSettings settings;
    settings.components = {2, 3, 0, 0};
    EXPECT_EQ(engine::composeName(table(), settings, facts(&asked)), "BrochureCover");
    EXPECT_EQ(asked, 0);
    settings.components = {7, 0, 0, 0};
    EXPECT_EQ(engine::composeName(table(), settings, facts(&asked)), "i-v");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(engine::composeComponent(table(), settings, 4, facts(&asked)), "") << "no fifth position";
    EXPECT_EQ(engine::composeComponent(table(), settings, -1, facts(&asked)), "");
    EXPECT_EQ(asked, 1);
}

TEST(NameComposer, DocumentNameWithoutItsExtension) {
    EXPECT_EQ(engine::projectNameWithoutExtension("Brochure.qxp"), "Brochure");
    EXPECT_EQ(engine::projectNameWithoutExtension("a.b.qxp"), "a.b");
    EXPECT_EQ(engine::projectNameWithoutExtension(".hidden"), ".hidden");
    EXPECT_EQ(engine::projectNameWithoutExtension("Plain"), "Plain");
}

}  // namespace
