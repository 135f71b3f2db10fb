// The JSON document readers' fields: a missing or null field takes its
// default, a field of the wrong kind refuses with a reason naming the field.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "foundation/JsonFields.h"

namespace foundation::jsonfields {
namespace {

using nlohmann::json;

// The reason a read refuses with; nothing when it does not refuse.
template <class Read>
std::optional<std::string> refusal(Read read) {
    // Only Refusal is caught; an exception of another type leaves the helper and fails the test by
    // itself.
    try {
        read();
    } catch (const Refusal& r) {
        return r.reason;
    }
    // An empty result means the read went through, so comparing it with an expected reason also
    // catches a refusal that never came.
    return std::nullopt;
}

TEST(JsonFields, MissingOrNullTakesTheDefault) {
    // The keys here are present but null, while "absent" is not in the object; both must behave
    // alike.
    const json j = json::parse(R"({"flag": null, "name": null, "size": null, "list": null})");
    EXPECT_TRUE(boolField(j, "flag", true, "doc"));
    EXPECT_FALSE(boolField(j, "absent", false, "doc"));
    EXPECT_EQ(stringField(j, "name", "fallback", "doc"), "fallback");
    EXPECT_EQ(numberField(j, "size", 36, 0, 100, "doc"), 36);
    EXPECT_EQ(sizeField(j, "size", {612, 792}, 1, 14400, "doc"), std::make_pair(612.0, 792.0));
    // A list has no default to hand in, so a null one is reported as a null pointer, the same
    // answer member gives for an absent key.
    EXPECT_EQ(arrayField(j, "list", "doc"), nullptr);
    EXPECT_EQ(member(j, "absent"), nullptr);
}

TEST(JsonFields, PresentFieldsAreRead) {
    // The size holds exactly the two limits passed below, 1 and 14400, which shows that both ends
    // of the range are allowed.
    const json j =
        json::parse(R"({"flag": true, "name": "A.qxp", "points": 12.5, "size": [1, 14400], "list": [1, 2]})");
    EXPECT_TRUE(boolField(j, "flag", false, "doc"));
    EXPECT_EQ(stringField(j, "name", "", "doc"), "A.qxp");
    EXPECT_EQ(numberField(j, "points", 0, 1, 720, "doc"), 12.5);
    EXPECT_EQ(sizeField(j, "size", {0, 0}, 1, 14400, "doc"), std::make_pair(1.0, 14400.0));
    // Two entries against a limit of 2 are still accepted. The assertion ends the test on a null
    // pointer, which the next line would dereference.
    ASSERT_NE(arrayField(j, "list", "doc", 2), nullptr);
    EXPECT_EQ(arrayField(j, "list", "doc", 2)->size(), 2u);
}

TEST(JsonFields, WrongKindsRefuseNamingTheField) {
    // Each value breaks one rule: "small" has 0.5 below the minimum of 1, "big" has 14401 above
    // the maximum of 14400, and "long" has four entries where three are allowed.
    const json j = json::parse(
        R"({"flag": "yes", "name": 3, "list": {}, "three": [1, 2, 3], "pair": [1, "2"], "small": [0.5, 10],
            "big": [10, 14401], "long": [1, 2, 3, 4]})");
    // The lambdas capture j by reference and run only in the loop below, so j has to outlive this
    // table. "name" appears twice on purpose: the number 3 is the wrong kind for a text, but as a
    // number it only misses the range 0 to 2.
    const struct {
        std::function<void()> read;
        const char* reason;
    } cases[] = {
        {[&] { boolField(j, "flag", false, "A.qxp"); }, "A.qxp: \"flag\" is not true or false"},
        {[&] { stringField(j, "name", "", "A.qxp"); }, "A.qxp: \"name\" is not a text"},
        {[&] { numberField(j, "flag", 0, 0, 1, "A.qxp"); }, "A.qxp: \"flag\" is not a number"},
        {[&] { numberField(j, "name", 0, 0, 2, "A.qxp"); }, "A.qxp: \"name\" is out of range"},
        {[&] { arrayField(j, "list", "A.qxp"); }, "A.qxp: \"list\" is not a list"},
        {[&] { arrayField(j, "long", "A.qxp", 3); }, "A.qxp: \"long\" lists too many entries"},
        {[&] { sizeField(j, "three", {}, 1, 14400, "A.qxp"); }, "A.qxp: \"three\" is not two numbers"},
        {[&] { sizeField(j, "pair", {}, 1, 14400, "A.qxp"); }, "A.qxp: \"pair\" is not two numbers"},
        {[&] { sizeField(j, "small", {}, 1, 14400, "A.qxp"); }, "A.qxp: \"small\" is outside 1 to 14400 points"},
        {[&] { sizeField(j, "big", {}, 1, 14400, "A.qxp"); }, "A.qxp: \"big\" is outside 1 to 14400 points"},
    };
    // Wrapping the reason in an optional string compares the characters rather than the pointer.
    for (const auto& c : cases) EXPECT_EQ(refusal(c.read), std::optional<std::string>(c.reason)) << c.reason;
}

}  // namespace
}  // namespace foundation::jsonfields
