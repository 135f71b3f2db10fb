/*
 * Checks how a short name is put together from three component slots and an extension under two
 * numbering schemes. A table row carries a style, the settings and the arguments, which the loop
 * hands to buildShortName, and the exact text expected back. The same type number can mean
 * different things in the two styles, so a row's types can only be read together with its style.
 */
#include <gtest/gtest.h>

#include <string>

#include "indesign8/ShortNames.h"

namespace indesign8 {
namespace {

// The rows below fill this by position, so a new member or a changed order affects them all.
struct Case {
    const char* what;
    const NameStyle& style;
    std::array<long, 3> types;
    std::array<std::string, 3> customTexts;
    long numberWidth;
    std::string extension;
    NameArguments arguments;
    std::string expected;
};

NameArguments document(std::string name, std::int32_t sequence = 1, std::array<std::int32_t, 4> serials = {}) {
    return {std::move(name), "3-4", sequence, serials, false};
}

TEST(ShortNamesTest, ComponentsByEachGenerationsNumbering) {
    const NameStyle& six = generation6NameStyle();
    const NameStyle& five = generation5NameStyle();
    // The third component gets what the first two leave: with the five characters of .indd, the
    // expected 18 + 18 + 22 come to 63 in total.
    const std::string a30(30, 'a'), b30(30, 'b'), c30(30, 'c');
    NameArguments sample = document("Brochure.indd");
    sample.forSample = true;
    // In the generation 6 rows 3 is the document name, 5 the sequence, 6 the page range, 7 a
    // serial and 11 custom text; in generation 5 the same five are 1, 3, 4, 5 and 7. A type of 0
    // adds nothing. Serials 1 and 3 around a page range give 0001, 3-4 and 0003, run together as
    // 00013-40003.
    const Case cases[] = {
        {"gen 6 document, custom text, sequence padded to the width",
         six,
         {3, 11, 5},
         {"", "_", ""},
         3,
         ".ps",
         document("Brochure.indd", 7),
         "Brochure_007.ps"},
        {"gen 6 serial k of component k, page range unpadded",
         six,
         {7, 6, 7},
         {},
         4,
         "",
         document("x", 1, {1, 2, 3, 4}),
         "00013-40003"},
        {"gen 6 sample", six, {3, 0, 0}, {}, 3, ".indd", sample, "[Document].indd"},
        {"gen 6 three 30-character components: 1 and 2 cut to 18, then 3",
         six,
         {11, 11, 11},
         {a30, b30, c30},
         3,
         ".indd",
         document("x"),
         std::string(18, 'a') + std::string(18, 'b') + std::string(22, 'c') + ".indd"},
        {"gen 6 types of the other numbering give nothing",
         six,
         {1, 4, 13},
         {"t", "t", "t"},
         3,
         "",
         document("x"),
         "Untitled"},
        {"gen 5 sequence always 3 digits", five, {3, 0, 0}, {}, 0, "", document("x", 7), "007"},
        {"gen 5 four-digit sequence keeps its digits", five, {3, 0, 0}, {}, 9, "", document("x", 1234), "1234"},
        {"gen 5 negative serial", five, {5, 0, 0}, {}, 0, "", document("x", 1, {-5, 0, 0, 0}), "0-5"},
        {"gen 5 .ind removed from Brochure.ind", five, {1, 0, 0}, {}, 0, "", document("Brochure.ind"), "Brochure"},
        {"gen 5 five-character name keeps .ind", five, {1, 0, 0}, {}, 0, "", document("x.ind"), "x.ind"},
        {"gen 5 save to file as INX",
         five,
         {1, 3, 7},
         {"", "", "_v"},
         0,
         ".inx",
         document("Catalog.indd", 2),
         "Catalog002_v.inx"},
        {"gen 5 page range", five, {4, 0, 0}, {}, 0, "", document("x"), "3-4"},
        {"gen 5 has no sample mode and no user name", five, {1, 9, 6}, {"u", "u", "u"}, 0, "", sample, "Brochure"},
    };
    for (const Case& c : cases) {
        ShortNameSettings settings{c.types, c.customTexts, c.numberWidth, c.extension};
        EXPECT_EQ(buildShortName(c.style, settings, c.arguments), c.expected) << c.what;
    }
}

TEST(ShortNamesTest, AnEmptyNameIsUntitledButAnExtensionAloneIsAName) {
    EXPECT_EQ(buildShortName(generation6NameStyle(), {}, document("x")), "Untitled");
    ShortNameSettings withExtension;
    withExtension.extension = ".pdf";
    EXPECT_EQ(buildShortName(generation6NameStyle(), withExtension, document("x")), ".pdf");
}

}  // namespace
}  // namespace indesign8
