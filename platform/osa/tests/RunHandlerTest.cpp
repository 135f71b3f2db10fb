/*
 * Runs handlers of a compiled probe script, loaded as a dynamic library, and checks what they
 * report back. The fixture registers two class methods: one appends a Report for each call it
 * gets, the other starts a second handler from inside a running one. A test calls runHandler, then
 * compares the HandlerResult with the collected reports, which show the arguments, the script's
 * own counter and the nesting depth. The last test covers the pending cancel key instead.
 */
#include "osa/CancelKey.h"
#include "osa/ClassMethods.h"
#include "osa/RunHandler.h"

#include "testsupport/ProcessTest.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <tuple>
#include <vector>

namespace {

using foundation::Value;

// What the script passed in one report, plus the handler depth at that moment. The defaulted
// comparison lets whole vectors be checked at once, order included.
struct Report {
    int first, second, calls, depth;
    bool operator==(const Report&) const = default;
};

class RunHandlerTest : public testsupport::ProcessTest {
protected:
    RunHandlerTest() {
        // Both lambdas write into this fixture through the captured pointer, so they may be called
        // only while it lives.
        osa::registerClassMethod("Probe", "Report:second:calls:", [this](const osa::Arguments& a) {
            // The count arrives as text, hence stoi. The depth has to be read here, while the
            // handler is still running, since it is back at 0 once runHandler returns.
            reports.push_back(
                {a[0].intValue(), a[1].intValue(), std::stoi(a[2].stringValue()), osa::handlerCallDepth()});
            return Value();
        });
        osa::registerClassMethod("Probe", "RunInner:", [this](const osa::Arguments& a) {
            // Adding 1 to the first number tells the inner call's report from the outer one's: 5
            // outside becomes 6 inside.
            inner = osa::runHandler(PROBE_SCRIPT, "report", a[0].intValue() + 1, 0);
            return Value();
        });
    }

    std::vector<Report> reports;
    osa::HandlerResult inner;
};

TEST_F(RunHandlerTest, HandlerGetsBothIntegersInOrderAndAnswers) {
    // The last pair holds the limits of a 32-bit integer, which must arrive unchanged.
    for (auto [first, second] : {std::pair{0, 0}, {7, -3}, {INT32_MIN, INT32_MAX}}) {
        reports.clear();
        const osa::HandlerResult r = osa::runHandler(PROBE_SCRIPT, "report", first, second);
        EXPECT_EQ(r.outcome, osa::HandlerOutcome::answered);
        EXPECT_TRUE(r.answer);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], (Report{first, second, 1, 1}));
    }
    EXPECT_EQ(osa::handlerCallDepth(), 0);
}

TEST_F(RunHandlerTest, ScriptPropertiesStartAfreshInEveryCall) {
    // If the script's counter survived between calls, these loops would report 1, 2, 3 and so on
    // instead of 1 each time.
    for (int i = 0; i < 3; ++i) osa::runHandler(PROBE_SCRIPT, "report", i, 0);
    for (int i = 0; i < 3; ++i) osa::runHandler(PROBE_SCRIPT, "reportpages", i, 0);
    ASSERT_EQ(reports.size(), 6u);
    for (const Report& r : reports) EXPECT_EQ(r.calls, 1);
    // Reports 3 to 5 come from reportpages, which passes 41 whatever first number it was given.
    for (std::size_t i = 3; i < 6; ++i) EXPECT_EQ(reports[i].first, 41);
}

TEST_F(RunHandlerTest, ScriptIsLoadedOnceAndStaysLoadedBetweenCalls) {
    osa::runHandler(PROBE_SCRIPT, "report", 0, 0);
    // RTLD_NOLOAD loads nothing: it yields a handle only if the library is already resident, so
    // null would mean it was unloaded after the call. Each successful dlopen adds a reference,
    // which is why two dlclose calls follow the second one.
    void* resident = ::dlopen(PROBE_SCRIPT, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(resident, nullptr);
    osa::runHandler(PROBE_SCRIPT, "report", 0, 0);
    EXPECT_EQ(::dlopen(PROBE_SCRIPT, RTLD_NOW | RTLD_NOLOAD), resident);
    ::dlclose(resident);
    ::dlclose(resident);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(RunHandlerTest, ScriptWrittenAnewAtItsPathIsLoadedAnew) {
    const std::string script = home() + "/Replaced.scpt";
    const auto put = [&](const char* from) {
        // A new file in the path's place, as a save of the script makes it.
        std::filesystem::remove(script);
        // copy_file without options fails if the target exists, so the old file has to go first.
        // On the first put there is nothing to remove, which is not an error.
        std::filesystem::copy_file(from, script);
    };
    put(PROBE_SCRIPT);
    EXPECT_TRUE(osa::runHandler(script, "report", 1, 0).ran());
    put(LIBRARY_WITHOUT_TABLE);
    // A copy kept from the first load would still answer here. The failure shows that the file now
    // at the path is the one used, and it leaves no report with first number 2.
    EXPECT_EQ(osa::runHandler(script, "report", 2, 0).outcome, osa::HandlerOutcome::scriptUnloadable);
    put(PROBE_SCRIPT);
    EXPECT_TRUE(osa::runHandler(script, "report", 3, 0).ran());
    EXPECT_EQ(reports, (std::vector<Report>{{1, 0, 1, 1}, {3, 0, 1, 1}}));
}

TEST_F(RunHandlerTest, HandlerNamesAreMatchedWithoutCase) {
    EXPECT_TRUE(osa::callHandler(PROBE_SCRIPT, "Report", 1, 2));
}

TEST_F(RunHandlerTest, NestedCallOfTheSameScriptHasItsOwnCopy) {
    // The inner report comes first, because the outer handler reports only after RunInner has
    // returned. With 5 and 6 passed in, the inner call reports 6 and 0, the outer one 5 and 6.
    const osa::HandlerResult r = osa::runHandler(PROBE_SCRIPT, "nested", 5, 6);
    ASSERT_TRUE(r.ran()) << r.error;
    EXPECT_TRUE(inner.ran()) << inner.error;
    // The inner call counted from 0 at depth 2; the outer one went on to 2.
    EXPECT_EQ(reports, (std::vector<Report>{{6, 0, 1, 2}, {5, 6, 2, 1}}));
    // The outer copy was loaded from the file itself and unloaded: the next
    // call starts afresh again.
    reports.clear();
    osa::runHandler(PROBE_SCRIPT, "report", 0, 0);
    EXPECT_EQ(reports.at(0).calls, 1);
}

TEST_F(RunHandlerTest, FailuresAnswerNoAndSayWhy) {
    const std::string text = home() + "/NotAScript.scpt";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the script is tried.
    std::ofstream(text) << "tell application \"InDesign\"\n";
    const std::string folder = home() + "/Folder.scpt";
    std::filesystem::create_directory(folder);

    struct Case {
        const char* what;
        std::string script, handler;
        osa::HandlerOutcome outcome;
    };
    // scriptMissing stands for a path with nothing there, the empty path included; something that
    // exists but cannot serve as a script, even a folder, is scriptUnloadable.
    const Case cases[] = {
        {"no file", home() + "/Missing.scpt", "report", osa::HandlerOutcome::scriptMissing},
        {"empty path", "", "report", osa::HandlerOutcome::scriptMissing},
        {"a text file", text, "report", osa::HandlerOutcome::scriptUnloadable},
        {"a folder", folder, "report", osa::HandlerOutcome::scriptUnloadable},
        {"a library without handler table", LIBRARY_WITHOUT_TABLE, "report", osa::HandlerOutcome::scriptUnloadable},
        {"unknown handler", PROBE_SCRIPT, "printtopdf", osa::HandlerOutcome::unknownHandler},
        {"error raised by the handler", PROBE_SCRIPT, "fails", osa::HandlerOutcome::handlerError},
        {"unknown class method", PROBE_SCRIPT, "callsunknown", osa::HandlerOutcome::handlerError},
    };
    for (const Case& c : cases) {
        const osa::HandlerResult r = osa::runHandler(c.script, c.handler, 1, 1);
        EXPECT_EQ(r.outcome, c.outcome) << c.what << ": " << r.error;
        EXPECT_FALSE(r.answer) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
    }
    // Handlers that ended in an error must have lowered the depth again too, or later calls would
    // report a wrong one.
    EXPECT_EQ(osa::handlerCallDepth(), 0);
    // What the failing handler did before its error stays done.
    EXPECT_EQ(reports, (std::vector<Report>{{-1, -1, 1, 1}}));
}

TEST_F(RunHandlerTest, HandlerThatAnswersNoRanToItsEnd) {
    const osa::HandlerResult r = osa::runHandler(PROBE_SCRIPT, "answerno", 0, 0);
    // The outcome tells whether the handler ran to its end, the answer what it said. A plain no
    // therefore comes with no error text, unlike the failures above.
    EXPECT_EQ(r.outcome, osa::HandlerOutcome::answered);
    EXPECT_FALSE(r.answer);
    EXPECT_TRUE(r.error.empty());
}

TEST_F(RunHandlerTest, CancelKeyIsTheApplicationsCommandPeriod) {
    EXPECT_FALSE(osa::cancelKeyPending());
    osa::postCancelKey();
    EXPECT_TRUE(osa::cancelKeyPending());
    // cancelKeyPending only looks, so the key is still there for this check, which consumes it;
    // the second check finds nothing.
    EXPECT_TRUE(osa::checkForUserCancel());
    EXPECT_FALSE(osa::checkForUserCancel());
}

}  // namespace
