/*
 * Checks the reading and writing of property lists, both in memory and through files, in the XML
 * and binary formats. Round trips show that values keep their kinds, and the refusal cases show
 * that bad input or an unwritable value gives an error text and leaves no file behind. Two rules
 * tie the functions together: text the writer would refuse is already refused on reading, and the
 * XML file writer must match the whole conversion by propertyListData, in its bytes as well as in
 * its error. The damaged binary lists are made by changing bytes in good ones.
 */
#include "cf/PropertyList.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sys/stat.h>

using cf::PlistFormat;
using foundation::Array;
using foundation::Data;
using foundation::Dictionary;
using foundation::Value;
namespace fs = std::filesystem;

namespace {

// Puts the kinds side by side with their edge cases: 1 next to 1.0, the two ends of the 64-bit
// range, 0.1, which has no exact binary form, a character that needs a surrogate pair in UTF-16,
// bytes with zeros in them, and empty containers. Tests look entries up by key, so renaming one
// breaks them.
Value sample() {
    Dictionary entry{{"filePath", "/Volumes/Jobs/a b.qxp"}, {"rowSelected", true}, {"successfullyProcessed", false}};
    return Dictionary{
        {"windowWidth", 1025.0},
        {"menuKeystrokeType", 14},
        {"one", 1},
        {"oneReal", 1.0},
        {"tenth", 0.1},
        {"negative", -5},
        {"largest", static_cast<long long>(std::numeric_limits<std::int64_t>::max())},
        {"smallest", static_cast<long long>(std::numeric_limits<std::int64_t>::min())},
        {"yes", true},
        {"no", false},
        {"empty", ""},
        {"text", "Ünïcode ✓ 𝄞 <&> \"quoted\""},
        {"bytes", Data{0, 1, 2, 0xFF, 0}},
        {"File List", Array{Value(entry), Value(entry)}},
        {"nothing", Array{}},
        {"nested", Dictionary{{"inner", Dictionary{}}}},
    };
}

// Wraps an empty array depth times, which gives depth + 1 levels: a depth of 2 makes [[[]]].
Value nestedArrays(int depth) {
    Value v = Array{};
    for (int i = 0; i < depth; ++i) v = Array{v};
    return v;
}

using cf::testing::bytes;

// A binary list of one dictionary whose key `key` has its last byte set to
// zero, so that the key holds a NUL character.
Data binaryWithNulInKey(const std::string& key, const Data& encodedKey) {
    // The encoded key starts with its marker byte, so 0x52 'a' 'b', an ASCII string of two
    // characters, becomes 0x52 'a' 0. The length stays the same, which keeps the offsets in the
    // list valid. The key must not be empty, as back() needs a last byte.
    Data withNul = encodedKey;
    withNul.back() = 0;
    return cf::testing::patchedBinary(Dictionary{{key, 1}}, encodedKey, withNul);
}

// Holds no state; it carries the format, so that each TEST_P on it runs once for XML and once for
// binary.
class PropertyListFormats : public ::testing::TestWithParam<PlistFormat> {};

}  // namespace

TEST_P(PropertyListFormats, RoundTripKeepsEveryKindAndIntegersApartFromReals) {
    const Value original = sample();
    auto data = cf::propertyListData(original, GetParam());
    ASSERT_TRUE(data);
    auto back = cf::readPropertyListData(*data);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, original) << back->describe();
    // The kinds are asked for by name, so that a 1.0 read back as the integer 1 is caught whatever
    // equality makes of it.
    EXPECT_TRUE(back->find("windowWidth")->isReal());
    EXPECT_TRUE(back->find("oneReal")->isReal());
    EXPECT_TRUE(back->find("one")->isInteger());
    EXPECT_EQ(back->find("negative")->integerValue(), -5);

    // The file is checked as well as the data in memory, because a dictionary written to an XML
    // file does not go through one whole conversion.
    cf::testing::TempFolder folder;
    const std::string path = folder / "round.plist";
    std::string error;
    ASSERT_TRUE(cf::writePropertyListFile(path, original, GetParam(), &error)) << error;
    auto fromFile = cf::readPropertyListFile(path, &error);
    ASSERT_TRUE(fromFile) << error;
    EXPECT_EQ(*fromFile, original);
}

// A separate program reads the file here. It prints XML for both formats, so the same expected
// texts serve for the binary file. One tab stands before a value because these keys are at the
// root.
TEST_P(PropertyListFormats, WrittenFileIsReadByPlistutil) {
    cf::testing::TempFolder folder;
    const std::string path = folder / "tool.plist";
    ASSERT_TRUE(cf::writePropertyListFile(path, sample(), GetParam()));
    const std::string xml = cf::testing::plistutilXml(path);
    EXPECT_NE(xml.find("<key>windowWidth</key>\n\t<real>1025"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<key>menuKeystrokeType</key>\n\t<integer>14</integer>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<key>negative</key>\n\t<integer>-5</integer>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<key>yes</key>\n\t<true/>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<key>filePath</key>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<data>"), std::string::npos) << xml;
}

// This also covers tests on the fixture that are defined further down, since gtest joins tests and
// formats when it registers them. The function gives the runs readable names, ending in Xml or
// Binary.
INSTANTIATE_TEST_SUITE_P(Formats, PropertyListFormats, ::testing::Values(PlistFormat::Xml, PlistFormat::Binary),
                         [](const auto& info) { return info.param == PlistFormat::Xml ? "Xml" : "Binary"; });

TEST(PropertyList, MalformedInputGivesAnErrorNotACrash) {
    Data binary = *cf::propertyListData(sample(), PlistFormat::Binary);
    Data xml = *cf::propertyListData(sample(), PlistFormat::Xml);
    Data corruptTrailer = binary;
    // The trailer is the last 32 bytes of a binary list. Its final 26 hold the sizes, the object
    // count, the root and the place of the offset table, so filling them with 0xFF leaves nothing
    // usable to start from.
    for (std::size_t i = corruptTrailer.size() - 26; i < corruptTrailer.size(); ++i) corruptTrailer[i] = 0xFF;
    Data corruptOffsets = binary;
    // Damages the second half but stops before the trailer, so the reader gets past the trailer
    // and meets the bad bytes while following offsets.
    for (std::size_t i = corruptOffsets.size() / 2; i < corruptOffsets.size() - 32; ++i) corruptOffsets[i] = 0xEE;

    std::string deep;
    // The 600 arrays are properly closed, so the depth is the one thing that can get this text
    // refused.
    for (int i = 0; i < 600; ++i) deep += "<array>";
    for (int i = 0; i < 600; ++i) deep += "</array>";
    deep = "<plist version=\"1.0\">" + deep + "</plist>";

    struct Case {
        const char* name;
        Data data;
        bool mustFail;  // damaged offsets may still decode to something
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"text", bytes("just some words"), true},
        {"xml declaration only", bytes("<?xml version=\"1.0\"?>"), true},
        {"truncated xml", Data(xml.begin(), xml.begin() + static_cast<long>(xml.size() / 2)), true},
        {"binary header only", bytes("bplist00"), true},
        {"truncated binary", Data(binary.begin(), binary.begin() + static_cast<long>(binary.size() / 2)), true},
        {"binary with a damaged trailer", corruptTrailer, true},
        {"binary with damaged objects", corruptOffsets, false},
        {"nested past the limit", bytes(deep), true},
        {"NUL in an ASCII key", binaryWithNulInKey("ab", {0x52, 'a', 'b'}), true},
        {"NUL in a UTF-16 key", binaryWithNulInKey("\u00e9", {0x61, 0x00, 0xE9}), true},
    };
    for (const Case& c : cases) {
        std::string error;
        auto value = cf::readPropertyListData(c.data, &error);
        if (c.mustFail) {
            EXPECT_FALSE(value) << c.name;
        }
        // This holds for the case that need not fail too: it may give a value or none, but no
        // value must come with a reason.
        if (!value) {
            EXPECT_FALSE(error.empty()) << c.name;
        }
    }
}

// Whatever is read must be writable again: a list holding text the writer
// refuses is refused as damaged, not handed on to fail at the next save.
TEST(PropertyList, ListsHoldingTextTheWriterRefusesAreRefusedAsDamaged) {
    for (const auto& [name, data] : cf::testing::listsThatCannotBeWrittenBack()) {
        SCOPED_TRACE(name);
        // patchedBinary returns empty data when it does not find its bytes. Empty input is refused
        // as well, so without this check a patch that failed would look like a passing case.
        ASSERT_FALSE(data.empty());
        std::string error;
        EXPECT_FALSE(cf::readPropertyListData(data, &error));
        EXPECT_FALSE(error.empty());
    }
}

// Non-finite reals have a form in both kinds of list, so they are read and
// written back as reals.
TEST_P(PropertyListFormats, NonFiniteRealsAreWrittenAndReadBack) {
    const double infinity = std::numeric_limits<double>::infinity();
    const Value original = Dictionary{{"up", infinity}, {"down", -infinity}, {"none", std::nan("")}};
    auto back = cf::readPropertyListData(*cf::propertyListData(original, GetParam()));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->find("up"), Value(infinity));
    EXPECT_EQ(*back->find("down"), Value(-infinity));
    // NaN is not equal to itself, so this entry is checked by kind and with isnan, where the
    // infinities can be compared directly.
    ASSERT_TRUE(back->find("none")->isReal());
    EXPECT_TRUE(std::isnan(back->find("none")->doubleValue()));
}

TEST(PropertyList, FilesThatCannotBeReadGiveAnError) {
    cf::testing::TempFolder folder;
    std::string error;
    EXPECT_FALSE(cf::readPropertyListFile(folder / "missing.plist", &error));
    // The message has to name the file, so that a caller who passes it on tells the user which one
    // is missing.
    EXPECT_NE(error.find("missing.plist"), std::string::npos) << error;
    // On POSIX systems a folder can be opened for reading although its contents cannot be read as
    // a file, so a successful open is not enough.
    EXPECT_FALSE(cf::readPropertyListFile(folder.path().string(), &error));
    EXPECT_FALSE(cf::readPropertyListFile("", &error));
}

TEST(PropertyList, DatesReadAsSecondsSinceTheReferenceDate) {
    auto value =
        cf::readPropertyListData(bytes("<plist version=\"1.0\"><dict><key>when</key>"
                                       "<date>2001-01-01T00:01:40Z</date></dict></plist>"));
    ASSERT_TRUE(value);
    ASSERT_TRUE(value->find("when"));
    EXPECT_TRUE(value->find("when")->isReal());
    // One minute and 40 seconds after the start of 2001 in UTC is 60 + 40 = 100 seconds. The date
    // arrives as a plain real.
    EXPECT_DOUBLE_EQ(value->find("when")->doubleValue(), 100.0);
}

TEST(PropertyList, ValuesWithoutAPropertyListFormAreRefused) {
    cf::testing::TempFolder folder;
    // The string with a NUL is built with its length, 3, as it would otherwise end after "a" and
    // be valid. The bytes C0 80 are an overlong form of NUL, which UTF-8 forbids, and E9 alone at
    // the end of a text starts a sequence that never continues.
    const std::vector<std::pair<const char*, Value>> cases = {
        {"null", Value()},
        {"null inside", Dictionary{{"a", Array{1, Value()}}}},
        {"invalid UTF-8", Value(std::string("caf\xE9"))},
        {"NUL in a string", Value(std::string("a\0b", 3))},
        {"invalid key", Dictionary{{std::string("\xC0\x80"), 1}}},
        {"nested past the limit", nestedArrays(600)},
    };
    for (const auto& [name, value] : cases) {
        std::string error;
        EXPECT_FALSE(cf::writePropertyListFile(folder / "refused.plist", value, PlistFormat::Xml, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        // A file write gives the reason the conversion gives.
        std::string converting;
        EXPECT_FALSE(cf::propertyListData(value, PlistFormat::Xml, &converting)) << name;
        EXPECT_EQ(error, converting) << name;
    }
    // The cases share one folder, so this single check shows that no refused write left a target
    // or a temporary file.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(PropertyList, AtomicWriteReplacesTheFileAndLeavesNoTemporaryFile) {
    cf::testing::TempFolder folder;
    const std::string path = folder / "settings.plist";
    cf::testing::writeText(path, "old contents");
    // The mode is set before the writes, because a file put in place of the old one would
    // otherwise get the default permissions of a new file.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);

    ASSERT_TRUE(cf::writePropertyListFile(path, Dictionary{{"k", 1}}));
    // The first write replaces text that is no property list and the second replaces a list, so
    // old contents of either sort are no obstacle.
    ASSERT_TRUE(cf::writePropertyListFile(path, Dictionary{{"k", 2}}));

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"settings.plist"});
    EXPECT_EQ(*cf::readPropertyListFile(path), Value(Dictionary{{"k", 2}}));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits that stat returns along with the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "an existing file keeps its permissions";
}

TEST(PropertyList, WriteIntoAMissingFolderFailsCleanly) {
    cf::testing::TempFolder folder;
    std::string error;
    // The writer does not create missing folders; the preference store does that itself before it
    // saves. The check at the end shows that not even "no" was made.
    EXPECT_FALSE(cf::writePropertyListFile(folder / "no/such/folder/x.plist", Dictionary{}, PlistFormat::Xml, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(cf::writePropertyListFile("", Dictionary{}, PlistFormat::Xml, &error));
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

// A dictionary is written as XML without converting it whole: the file must
// be byte for byte what one whole conversion gives, across the pieces the
// text is written in, for every kind at every depth, and for texts that need
// escaping or that libplist writes in its own way.
TEST(PropertyList, DictionariesAreWrittenExactlyAsOneConversionWritesThem) {
    cf::testing::TempFolder folder;
    // The index varies the entries: flags alternate, sizes go up in halves so that whole and
    // fractional reals both occur, data lengths run from 0 to 69 bytes, and each ninth note has a
    // line break and characters to escape. The salt keeps the paths of different lists apart.
    auto entries = [](int count, int salt) {
        Array list;
        for (int i = 0; i < count; ++i)
            list.push_back(Dictionary{{"filePath", "/Jobs/" + std::to_string(salt) + "/doc " + std::to_string(i)},
                                      {"rowSelected", i % 2 == 0},
                                      {"size", i * 0.5},
                                      {"bytes", Data(static_cast<std::size_t>(i % 70), 0xA5)},
                                      {"note", i % 9 == 0 ? "two\nlines & <more>" : ""},
                                      {"none", Array{}}});
        return list;
    };
    Dictionary wide;
    // Every seventh key, starting with "key 0 <&>", needs escaping, so keys are tested for it as
    // well as values.
    for (int i = 0; i < 130; ++i) wide["key " + std::to_string(i) + (i % 7 ? "" : " <&>")] = Value(i);
    // Puts a large array and a large dictionary inside an array next to a small number, so that
    // pieces have to be joined correctly below the top level too.
    Array ofLarge{Value(entries(65, 1)), Value(wide), 7};
    // By the case names a group is 64 entries: 64 and 128 end exactly on a boundary, and 65 leaves
    // one entry over, where a lost or doubled entry would show.
    const std::vector<std::pair<const char*, Dictionary>> cases = {
        {"one full group", Dictionary{{"File List", entries(64, 0)}}},
        {"one past a group", Dictionary{{"File List", entries(65, 0)}, {"Preferences", Dictionary{{"a", 1}}}}},
        {"two full groups", Dictionary{{"File List", entries(128, 0)}, {"z", "last"}}},
        {"large in large", Dictionary{{"a", 1}, {"outer", ofLarge}, {"wide & <keys>", wide}}},
        {"many keys at the top", wide},
        {"small only", sample().dictionaryValue()},
        {"odd texts and numbers",
         Dictionary{{"tab\tkey", "a\tb\r\n"},
                    {std::string("\x01"), std::string("\x01x\x7F")},
                    {"reals", Array{0.1, -2.5, 1e300, 3.0, -0.0, 1e-7}},
                    {"ints", Array{static_cast<long long>(std::numeric_limits<std::int64_t>::min()),
                                   static_cast<long long>(std::numeric_limits<std::int64_t>::max()), 0, -1}},
                    {"deep", Dictionary{{"a", Array{Dictionary{{"b", Array{Data(200, 7), Dictionary{}, ""}}}}}}},
                    {"quotes", "\"it's\" ]]> &amp;"}}},
        // Texts read eight bytes at a time where they are plain ASCII: other
        // bytes at every place within and after such a run.
        {"texts around long ASCII runs",
         Dictionary{{"Dokumente/\xC3\xBC"
                     "ber/\xE2\x82\xAC/\xF0\x9F\x93\x84",
                     "/Volumes/Auftr\xC3\xA4ge/2024/Fr\xC3\xBChjahr.qxp"},
                    {"abcdefgh", "abcdefghi"},
                    {"runs", Array{"abcdefg&", "abcdefgh<", "abcdefghijklmno>", "1234567\x1F", "12345678\x7F",
                                   "12345678\n12345678\xC3\xA9", "\xC3\xA9"}}}},
    };
    for (const auto& [name, values] : cases) {
        SCOPED_TRACE(name);
        const std::string path = folder / "pieces.plist";
        std::string error;
        ASSERT_TRUE(cf::writePropertyListFile(path, values, PlistFormat::Xml, &error)) << error;
        const Data whole = *cf::propertyListData(Value(values), PlistFormat::Xml);
        // The bytes are compared, not the values read back, since two different texts can decode
        // to equal values.
        EXPECT_EQ(cf::testing::readText(path), std::string(whole.begin(), whole.end()));
    }

    // A value without a property-list form deep in a large list still
    // refuses the whole write and leaves nothing behind.
    Array broken = entries(100, 2);
    // Entry 90 lies past the first 64, so the fault turns up when an earlier group has already
    // been dealt with.
    broken[90].mutableDictionary()["bad"] = Value();
    Dictionary badKey = wide;
    badKey[std::string("\xC0\x80")] = Value(1);
    Array badTexts = entries(10, 3);
    // Thirty plain bytes come before the FF. Read eight at a time, that is three full runs and six
    // bytes over, so the fault sits in the remainder.
    badTexts[9].mutableDictionary()["filePath"] = std::string("/Jobs/eight ch/sixteen charact\xFF");
    Array nulTexts = entries(10, 4);
    // The length 19 counts the NUL. Without it the text would stop after the 11 bytes of
    // "/Jobs/eight" and be accepted.
    nulTexts[5].mutableDictionary()["filePath"] = std::string("/Jobs/eight\0chars/x", 19);
    // The first fault in the order of the list gives the reason.
    Array twoFaults = entries(70, 5);
    // Entry 66 has a bad text and entry 68 a null, both past the first 64. A writer that looked
    // for nulls before checking texts would report entry 68 and differ from the conversion.
    twoFaults[66].mutableDictionary()["note"] = std::string("caf\xE9 <bad>");
    twoFaults[68].mutableDictionary()["bad"] = Value();
    // The bytes F4 90 80 80 would encode 0x110000, one past the last Unicode code point. The value
    // is null as well, so one entry has two faults, and both functions must settle on the same
    // one.
    Dictionary faultyKeyFirst{{std::string("a\xF4\x90\x80\x80"), Value()}, {"b", "fine"}};
    for (const Dictionary& refused :
         {Dictionary{{"File List", broken}}, Dictionary{{"big", badKey}}, Dictionary{{"File List", badTexts}},
          Dictionary{{"File List", nulTexts}}, Dictionary{{"File List", twoFaults}}, faultyKeyFirst}) {
        // A new folder for each value ties the emptiness check to that one write.
        cf::testing::TempFolder empty;
        std::string error;
        EXPECT_FALSE(cf::writePropertyListFile(empty / "refused.plist", refused, PlistFormat::Xml, &error));
        std::string converting;
        EXPECT_FALSE(cf::propertyListData(Value(refused), PlistFormat::Xml, &converting));
        EXPECT_EQ(error, converting);
        EXPECT_TRUE(fs::is_empty(empty.path()));
    }
}
