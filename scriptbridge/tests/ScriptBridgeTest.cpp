/*
 * Checks how handler results travel through the shared return record, using a small compiled
 * script installed in a bundle made for the test. The tests first put a known value in the record
 * where a stale one could mislead, then compare both what the call returns and what the record
 * holds afterwards. They cover handlers that succeed, fail, report nothing or cannot be found, and
 * handlers that call others while running.
 */
#include "scriptbridge/ReturnRecord.h"
#include "scriptbridge/ScriptBridge.h"

#include "ScriptBundleTest.h"
#include "osa/ClassMethods.h"

#include <string>
#include <vector>

namespace scriptbridge::test {
namespace {

using foundation::Value;

// Both the name under which the fixture installs the script and the resource that the calls ask
// for; the two must agree.
constexpr const char* kScript = "BridgeTest";

// A code and message pair that compares as a whole, so one expectation covers both and a mismatch
// prints both.
struct Record {
    std::int32_t code;
    std::string message;
    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& r) {
    return out << "(" << r.code << ", \"" << r.message << "\")";
}

Record record() { return {gReturnErrorCodeFromApplescript, GetReturnedErrorMessageString()}; }

class ScriptBridgeTest : public ScriptBundleTest {
protected:
    ScriptBridgeTest() : ScriptBundleTest(BRIDGE_TEST_SCRIPT, kScript) {}
};

TEST_F(ScriptBridgeTest, SetReturnRecordWithoutMessageIsTheScriptError) {
    // Code 0 would be a success, but without a message it must come out as 12.
    SetReturnRecord(0, std::nullopt);
    EXPECT_EQ(record(), (Record{12, ""}));
    SetReturnRecord(-128, "User canceled.");
    EXPECT_EQ(record(), (Record{-128, "User canceled."}));
}

// Every record call starts from a stale success, so a call that leaves it
// would show as success.
TEST_F(ScriptBridgeTest, RecordHandlerFailuresAreNeverReadAsSuccess) {
    const Record failed{12, kScriptErrorMessage};
    struct Case {
        const char* handler;
        const char* script;
        Record expected;
    };
    // A handler that ran and answered yes keeps what it reported, even an error such as -609. One
    // that reports nothing shows the preset, 12 with no text. A failed call shows 12 with the
    // standard message, also when the handler had set a record before it failed.
    const Case cases[] = {
        {"succeeds", kScript, {0, "done"}}, {"indesignquit", kScript, {-609, "InDesign has unexpectedly quit"}},
        {"setsnil", kScript, {12, ""}},     {"setsnothing", kScript, {12, ""}},
        {"answersno", kScript, failed},     {"errorafterrecord", kScript, failed},
        {"printtopdf", kScript, failed},    {"succeeds", "InDesignExport", failed},  // not in this bundle
    };
    for (const Case& c : cases) {
        SetReturnRecord(0, "stale");
        const ScriptRecord r = callRecordHandler(c.handler, 0, 0, c.script);
        EXPECT_EQ((Record{r.code, r.message}), c.expected) << c.handler << " in " << c.script;
        // The shared record must agree with the returned copy, as other code may read it directly.
        EXPECT_EQ(record(), c.expected) << c.handler << " in " << c.script;
    }
}

TEST_F(ScriptBridgeTest, PlainCallLeavesTheRecordAsItWas) {
    SetReturnRecord(1, "previous");
    // This handler runs but reports nothing, so the earlier record must survive, as it must after
    // the two calls below that find no handler or no script.
    EXPECT_TRUE(CallASRoutine("setsnothing", 0, 0, kScript));
    EXPECT_FALSE(CallASRoutine("nosuchhandler", 0, 0, kScript));
    EXPECT_FALSE(CallASRoutine("succeeds", 0, 0, "Missing"));
    EXPECT_EQ(record(), (Record{1, "previous"}));
    // A handler that runs and answers no gives false as well, not just one that cannot be found.
    EXPECT_FALSE(CallASRoutine("answersno", 0, 0, kScript));
}

TEST_F(ScriptBridgeTest, NoMainBundleIsAMissingScript) {
    // Undoes the main bundle that the fixture set, so the script lookup has nowhere to search.
    cf::Bundle::resetRegistryForTesting();
    EXPECT_EQ(scriptResourcePath(kScript), "");
    EXPECT_EQ(callRecordHandler("succeeds", 0, 0, kScript).code, 12);
}

TEST_F(ScriptBridgeTest, CountStartsAtZeroAndFailureCountsNothing) {
    // The 3 left here must not show up in the first count below.
    SetReturnRecord(3, "");
    EXPECT_EQ(callCountHandler("count", 0, 0, kScript), 0);
    EXPECT_EQ(callCountHandler("count", 4, 0, kScript), 4);
    EXPECT_EQ(callCountHandler("nosuchhandler", 4, 0, kScript), std::nullopt);
    // The failed call still writes the script error, so the record does not keep the 4 of the call
    // before.
    EXPECT_EQ(record(), (Record{12, kScriptErrorMessage}));
}

TEST_F(ScriptBridgeTest, TextsCountOnlyWithCodeZeroAndAreTheCallersCopies) {
    const std::optional<std::string> first = callTextHandler("pagename", 1, 0, kScript);
    const std::optional<std::string> second = callTextHandler("pagename", 2, 0, kScript);
    // Compared only after the second call has replaced the record: a text that still pointed into
    // it would now read "Page 2".
    EXPECT_EQ(first, "Page 1");
    EXPECT_EQ(second, "Page 2");
    EXPECT_EQ(callTextHandler("pagename", 0, 0, kScript), std::nullopt);  // code 30477 with its message
    EXPECT_EQ(callTextHandler("answersno", 0, 0, kScript), std::nullopt);
}

TEST_F(ScriptBridgeTest, NestedHandlerCallsInsideARecordHandler) {
    std::vector<std::optional<std::string>> names;
    // The outer handler calls this method while it runs, and each text call in it presets and
    // rewrites the same shared record.
    osa::registerClassMethod("Probe", "ReadPageNames:to:", [&](const osa::Arguments& a) {
        names.push_back(callTextHandler("pagename", a[0].intValue(), 0, kScript));
        names.push_back(callTextHandler("pagename", a[1].intValue(), 0, kScript));
        return Value();
    });
    const ScriptRecord outer = callRecordHandler("nested", 3, 7, kScript);
    EXPECT_EQ(names, (std::vector<std::optional<std::string>>{"Page 3", "Page 7"}));
    // The inner calls left "Page 7" in the record, so the outer result is right only because its
    // handler reports after they return.
    EXPECT_EQ((Record{outer.code, outer.message}), (Record{0, "outer"}));
}

}  // namespace
}  // namespace scriptbridge::test
