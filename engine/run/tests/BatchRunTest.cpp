// The run's control against a fake host, a fake owner and a fake
// environment: one document per tick, documents that fail without stopping
// the run, cancel between documents, the same run in every loop style, and
// the summary counts.

#include "engine/run/BatchRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FakeOutputHost.h"
#include "FakeRunEnvironment.h"
#include "TestStatuses.h"
#include "engine/core/PreflightSettings.h"
#include "engine/core/PrintLogStatus.h"
#include "engine/core/RunLog.h"
#include "engine/run/RunDocuments.h"
#include "testsupport/ProcessTest.h"

namespace {

using enginetest::FakeOutputHost;
using enginetest::FakeRunEnvironment;
using enginetest::simpleProject;
namespace status = enginetest::status;

// An owner that records what the run asked of it, in order.
class FakeClient : public engine::BatchRunClient {
public:
    // Keeps a reference, not a copy, so the host has to outlive the client. The same object should
    // also be the one given to setOutputHost, or the run and this owner would see different
    // documents.
    explicit FakeClient(FakeOutputHost& host) : host_(host) {}

    // The call log that the tests compare. Each callback appends its entry before it does anything
    // else, so entries stand in the order in which the run made its calls.
    std::vector<std::string> events;
    // The paths of the run's list documents, in order. The position of a path is the index that
    // the run passes back, as in "succeeded 1" for the second path.
    std::vector<std::string> list;
    // A unit's status by the document's path ("" the current document).
    std::map<std::string, long> unitResults;
    // Runs inside each document's output.
    std::function<void()> duringUnits;
    engine::BatchRun* run = nullptr;
    // Borrowed, not owned. A test that points it at its own table has to keep that table alive as
    // long as the run may ask for a status.
    const engine::StatusTable* statusTable = &enginetest::testStatusTable();

    const engine::StatusTable& runStatusTable() override { return *statusTable; }
    void runTickBegins() override { events.emplace_back("tick"); }
    void runBringsWindowToFront() override { events.emplace_back("front"); }
    void runShowsProgress(std::int64_t filesDone) override {
        events.push_back("progress " + std::to_string(filesDone));
    }
    void runAddsDocumentRow(const std::string& text) override { events.push_back("row " + text); }
    void runSetsStatus(long code, const std::string& text) override {
        events.push_back("status " + std::to_string(code) + (text.empty() ? "" : " " + text));
    }
    std::string runCurrentDocumentRowText() override { return "Current.qxp"; }
    // An index outside the list, negative or past the end, gives an empty path instead of reading
    // out of bounds.
    std::string runListDocumentPath(std::int64_t index) override {
        return index >= 0 && index < static_cast<std::int64_t>(list.size()) ? list[index] : std::string();
    }
    // Opens through the engine's own routine, so host failures turn into real status codes. A
    // failure is recorded as a status right after the "opens" entry, and the returned code tells
    // the run to leave out the output, the close and the success.
    long runOpensListDocument(const std::string& path) override {
        events.push_back("opens " + path);
        const long code = engine::openDocumentForOutput(host_, path, true, *statusTable);
        if (code != status::ok) runSetsStatus(code, "");
        return code;
    }
    std::string runDocumentNotCurrentText(engine::HostError error) override {
        return "not current " + std::to_string(error);
    }
    // Reads the host's current document at the moment of the call, so the entry shows that the
    // switch had already happened before the output began.
    void runChoseDocument() override { events.push_back("chose " + std::to_string(host_.current)); }
    // The "units" entry is recorded before duringUnits runs, so a hook can tell which document is
    // being output from the last event. A path without an entry in unitResults succeeds, so tests
    // list only the failures.
    long runOutputsDocumentUnits(bool listDocument, const std::string& listPath) override {
        events.push_back(std::string("units ") + (listDocument ? listPath : "current"));
        if (duringUnits) duringUnits();
        const auto it = unitResults.find(listPath);
        return it == unitResults.end() ? status::ok : it->second;
    }
    // Closes the window of whichever document is current in the host, so it relies on the run
    // still having its opened document current at this point.
    void runClosesOpenedDocument() override {
        events.emplace_back("closes");
        host_.closeWindow(host_.documentWindow(host_.current));
    }
    void runListDocumentSucceeded(std::int64_t index) override {
        events.push_back("succeeded " + std::to_string(index));
    }
    void runEnded() override { events.emplace_back("ended"); }

    // Hands over the events and leaves the list empty, so each expectation covers only what
    // happened since the previous take().
    std::vector<std::string> take() { return std::exchange(events, {}); }

private:
    FakeOutputHost& host_;
};

// Member order matters here: the run refers to the client and the environment, and the client
// refers to the host. Destruction goes in reverse, so the run goes first and the host last.
class BatchRun : public testsupport::ProcessTest {
protected:
    // The output host is a process-wide setting, so it is installed before a test body can start a
    // run.
    BatchRun() {
        engine::setOutputHost(&host);
        client.run = &run;
    }
    // Stops the ticking and clears the process-wide host pointer while the members still exist;
    // afterwards that pointer would lead to a destroyed host.
    ~BatchRun() override {
        run.stopTicking();
        engine::setOutputHost(nullptr);
    }

    // Starts a run of the client's list (and the current document when
    // `includeCurrent`), the way a window's Print button does.
    void start(bool includeCurrent) {
        // The order counts: begin() opens a new run and clears an earlier cancel, the count fixes
        // how many documents there are, progress goes back to the start, and only then may a tick
        // be scheduled. In the synchronous style the last call would already run everything.
        run.begin();
        run.countDocuments(static_cast<std::int64_t>(client.list.size()), includeCurrent);
        run.resetProgress();
        run.scheduleNextTick();
    }
    // The interval passes: the next tick, if one is scheduled.
    void nextTick() { environment.fire(); }
    // Only sets the flag in the environment. The run notices it when it next asks whether the user
    // has cancelled, not at once.
    void pressCancelKeys() { environment.cancelKeysPressed = true; }

    FakeOutputHost host;
    FakeClient client{host};
    FakeRunEnvironment environment;
    engine::BatchRun run{client, environment};
};

TEST_F(BatchRun, OutputsOneDocumentPerTickAndReturnsToTheDocumentOfBefore) {
    const auto before = host.addOpenDocument(simpleProject("Current.qxp"), "/d/Current.qxp");
    const auto alreadyOpen = host.addOpenDocument(simpleProject("Open.qxp"), "/d/Open.qxp");
    // Set explicitly, so that the run starts from Current.qxp whichever document was added last.
    host.current = before;
    host.addFile("/d/A.qxp", simpleProject("A.qxp"));
    // One document the run must open itself and one the user already has open, because only the
    // first may be closed again.
    client.list = {"/d/A.qxp", "/d/Open.qxp"};

    start(true);
    EXPECT_TRUE(run.inProgress());
    // Two list documents plus the current one.
    EXPECT_EQ(run.filesForProcessing(), 3);
    // After the progress is reset the sequence stands before the first document, and it stays
    // there until a tick comes.
    EXPECT_EQ(run.sequence(), -1);
    EXPECT_TRUE(client.take().empty()) << "nothing happens before the first tick";

    nextTick();
    // The current document goes first and needs no opening, so there is no opening status, no
    // "chose", no close and no "succeeded", which belongs to list documents with an index.
    EXPECT_EQ(client.take(),
              (std::vector<std::string>{"tick", "front", "progress 0", "row Current.qxp", "units current"}));
    EXPECT_EQ(run.filesProcessed(), 1);
    EXPECT_TRUE(run.tickScheduled());

    nextTick();
    // The host gives the document it opens the next id.
    const std::string opened = std::to_string(alreadyOpen + 1);
    // The full path of a list document that the run opens: opening status, open, make current,
    // output, close, and only then the success. Index 0 is its place in the list; the current
    // document is not counted in it, although the progress already stands at 1.
    EXPECT_EQ(client.take(),
              (std::vector<std::string>{"tick", "front", "progress 1", "row /d/A.qxp", "status 1", "opens /d/A.qxp",
                                        "chose " + opened, "units /d/A.qxp", "closes", "succeeded 0"}));
    // The two documents that were open before the run are the ones left.
    EXPECT_EQ(host.openDocumentNames().size(), 2u) << "the document the run opened is closed";

    nextTick();
    EXPECT_EQ(client.take(),
              (std::vector<std::string>{"tick", "front", "progress 2", "row /d/Open.qxp",
                                        "chose " + std::to_string(alreadyOpen), "units /d/Open.qxp", "succeeded 1"}))
        << "a document already open is made current and left open";
    EXPECT_EQ(run.filesProcessed(), 3);
    EXPECT_TRUE(run.tickScheduled()) << "the run ends at the tick after its last document";

    nextTick();
    // With three documents there are four ticks. The last one finds nothing left, so it reports
    // the end without bringing the window to the front or showing progress.
    EXPECT_EQ(client.take(), (std::vector<std::string>{"tick", "ended"}));
    EXPECT_FALSE(run.tickScheduled());

    // The run remembers the document and window that were current before it started. Taking them
    // also clears them, so a second call gets nothing.
    const auto returnTo = run.takeDocumentToReturnTo();
    ASSERT_TRUE(returnTo.has_value());
    EXPECT_EQ(returnTo->document, before);
    EXPECT_EQ(returnTo->window, host.documentWindow(before));
    EXPECT_FALSE(run.takeDocumentToReturnTo().has_value()) << "the document is returned to once";

    run.end();
    EXPECT_FALSE(run.inProgress());
    // Firing the environment after end() must not reach the owner, since no tick is scheduled any
    // more.
    nextTick();
    EXPECT_TRUE(client.take().empty()) << "no tick after the end";
}

// Each case puts a failing document ahead of a good one. The first tick must record the failure
// and still schedule the next, and the second tick must output the good document.
TEST_F(BatchRun, ADocumentThatFailsDoesNotStopTheRun) {
    const struct {
        const char* what;
        std::function<void(FakeOutputHost&)> arrange;
        // The events expected after the first three, which are the same in each case and are cut
        // off before the comparison.
        std::vector<std::string> firstTick;
    } cases[] = {
        {"the host fails to open it",
         [](FakeOutputHost& h) {
             h.addFile("/d/Bad.qxp", simpleProject("Bad.qxp"));
             // The file exists but opening it fails, which gives the same status 11 as the later
             // case where the file is missing. A file of a foreign kind gets 12 instead.
             h.files["/d/Bad.qxp"].openFails = true;
         },
         {"row /d/Bad.qxp", "status 1", "opens /d/Bad.qxp", "status 11"}},
        {"it is not the host's",
         [](FakeOutputHost& h) { h.addFile("/d/Bad.qxp", {}, engine::HostFileKind::notHostFile); },
         {"row /d/Bad.qxp", "status 1", "opens /d/Bad.qxp", "status 12"}},
        {"it is gone", [](FakeOutputHost&) {}, {"row /d/Bad.qxp", "status 1", "opens /d/Bad.qxp", "status 11"}},
        {"it is open but the host does not make it current",
         [](FakeOutputHost& h) {
             // Already open, so the run skips the opening status and goes straight to making it
             // current. The refusal then ends this document with status 2 and the owner's text,
             // before any output.
             const auto id = h.addOpenDocument(simpleProject("Bad.qxp"), "/d/Bad.qxp");
             // The search for open documents makes it current twice (to read its
             // file, then to put it back); the run's own call is refused.
             h.makeCurrentRefusals[id] = 2;
         },
         {"row /d/Bad.qxp", "status 2 not current -51"}},
        {"its output fails",
         [](FakeOutputHost& h) { h.addFile("/d/Bad.qxp", simpleProject("Bad.qxp")); },
         {"row /d/Bad.qxp", "status 1", "opens /d/Bad.qxp", "chose *", "units /d/Bad.qxp", "closes"}},
    };
    for (const auto& c : cases) {
        // A separate host, owner and environment for each case, so that open documents, refusals
        // and recorded calls do not carry over to the next.
        FakeOutputHost world;
        FakeClient owner{world};
        engine::setOutputHost(&world);
        FakeRunEnvironment environment;
        engine::BatchRun batch{owner, environment};
        c.arrange(world);
        world.addFile("/d/Good.qxp", simpleProject("Good.qxp"));
        owner.list = {"/d/Bad.qxp", "/d/Good.qxp"};
        // Set in each case, but it has an effect only where the document gets as far as its
        // output, which is the last one.
        owner.unitResults["/d/Bad.qxp"] = status::failed;

        batch.begin();
        batch.countDocuments(2, false);
        batch.resetProgress();
        // Calls the tick directly instead of firing the timer. No tick was scheduled beforehand,
        // so the check for a scheduled tick below shows that this tick scheduled its successor.
        batch.tick();
        auto events = owner.take();
        // Guards the erase below, which would run past the end of the vector with fewer than three
        // events.
        ASSERT_GE(events.size(), 3u) << c.what;
        events.erase(events.begin(), events.begin() + 3);  // tick, front, progress
        // Document ids depend on what the case has set up, so the number is replaced by a star
        // before comparing.
        for (auto& e : events)
            if (e.rfind("chose ", 0) == 0) e = "chose *";
        EXPECT_EQ(events, c.firstTick) << c.what;
        EXPECT_TRUE(batch.tickScheduled()) << c.what;

        batch.tick();
        const auto second = owner.take();
        EXPECT_NE(std::find(second.begin(), second.end(), "units /d/Good.qxp"), second.end()) << c.what;
        EXPECT_NE(std::find(second.begin(), second.end(), "succeeded 1"), second.end()) << c.what;
        EXPECT_EQ(batch.filesProcessed(), 2) << c.what;
        batch.tick();
        EXPECT_EQ(owner.take(), (std::vector<std::string>{"tick", "ended"})) << c.what;
        EXPECT_EQ(std::count(second.begin(), second.end(), "succeeded 0"), 0) << c.what;
        // One document may stay open: the case where Bad.qxp was open before the run, which the
        // run has no right to close.
        EXPECT_TRUE(world.openDocumentNames().size() <= 1u) << c.what << ": what the run opened is closed";
        // The host of this case is destroyed at the end of the iteration, so the process-wide
        // pointer must not keep pointing at it.
        engine::setOutputHost(&host);
    }
}

// Both ways of cancelling strike while the first document is being output. That document is still
// finished, closed and reported as succeeded; then the same tick sets the run's stopped status 17
// and ends, without waiting for another tick.
TEST_F(BatchRun, CancelStopsTheRunBetweenDocuments) {
    const struct {
        const char* what;
        // What happens while the first document is output.
        std::function<void(FakeClient&, engine::BatchRun&)> during;
        std::vector<std::string> firstTick;
    } cases[] = {
        {"the Cancel button",
         [](FakeClient&, engine::BatchRun& r) { r.cancel(); },
         {"tick", "front", "progress 0", "row /d/A.qxp", "status 1", "opens /d/A.qxp", "chose *", "units /d/A.qxp",
          "closes", "succeeded 0", "status 17", "ended"}},
        {"the cancel keys",
         [](FakeClient&, engine::BatchRun& r) {
             // The run exposes its environment only through the base interface. The cast is valid
             // because each batch in this test is built on a FakeRunEnvironment.
             static_cast<FakeRunEnvironment&>(r.environment()).cancelKeysPressed = true;
         },
         {"tick", "front", "progress 0", "row /d/A.qxp", "status 1", "opens /d/A.qxp", "chose *", "units /d/A.qxp",
          "closes", "succeeded 0", "status 17", "ended"}},
    };
    for (const auto& c : cases) {
        FakeOutputHost world;
        FakeClient owner{world};
        engine::setOutputHost(&world);
        FakeRunEnvironment environment;
        engine::BatchRun batch{owner, environment};
        world.addFile("/d/A.qxp", simpleProject("A.qxp"));
        world.addFile("/d/B.qxp", simpleProject("B.qxp"));
        owner.list = {"/d/A.qxp", "/d/B.qxp"};
        owner.duringUnits = [&] { c.during(owner, batch); };

        batch.begin();
        batch.countDocuments(2, false);
        batch.resetProgress();
        batch.tick();
        auto events = owner.take();
        for (auto& e : events)
            if (e.rfind("chose ", 0) == 0) e = "chose *";
        EXPECT_EQ(events, c.firstTick) << c.what;
        EXPECT_TRUE(batch.canceled()) << c.what;
        EXPECT_FALSE(batch.tickScheduled()) << c.what;
        // One of two documents was processed; cancelling does not count the rest.
        EXPECT_EQ(batch.filesProcessed(), 1) << c.what;
        // The host's own record is compared as well, because the owner's events alone would not
        // show an open that the run made past the owner.
        EXPECT_EQ(world.calls,
                  (std::vector<std::string>{"open /d/A.qxp for output without warnings", "close A.qxp without saving"}))
            << c.what << ": the second document is never opened";

        // A new run starts uncanceled.
        batch.begin();
        EXPECT_FALSE(batch.canceled()) << c.what;
        engine::setOutputHost(&host);
    }
}

// The question comes after the row is added but before the open, so the document has a row to
// carry its own stopped status 7. The run's status 17 follows, and both come in the same tick as
// the end.
TEST_F(BatchRun, TheCancelKeysBeforeADocumentIsOpenedStopItUnopened) {
    host.addFile("/d/A.qxp", simpleProject("A.qxp"));
    client.list = {"/d/A.qxp"};
    start(false);
    pressCancelKeys();
    nextTick();
    EXPECT_EQ(client.take(), (std::vector<std::string>{"tick", "front", "progress 0", "row /d/A.qxp", "status 7",
                                                       "status 17", "ended"}));
    EXPECT_TRUE(host.calls.empty()) << "nothing is opened once the user has cancelled";
    EXPECT_TRUE(run.canceled());
}

// An environment whose run goes to its end at once and that notes each
// question about the user's cancel among the owner's events.
class AskingEnvironment final : public engine::RunEnvironment {
public:
    // Keeps a reference to the client, so that the questions land in the same list as the owner's
    // events and their relative order can be checked.
    explicit AskingEnvironment(FakeClient& client) : client_(client) {}
    engine::RunLoopStyle loopStyle() const override { return engine::RunLoopStyle::synchronous; }
    // The synchronous style drives itself from the scheduling call, so there is no timer to hand
    // out.
    std::unique_ptr<engine::RunTimer> makeTimer(double, engine::TickModes) override { return nullptr; }
    // Answers no each time, so the run goes on to its end and every place where it asks leaves a
    // mark.
    bool userCancelled() override {
        client_.events.emplace_back("asked");
        return false;
    }
    long askWhatToDoWithFailedUnit(const std::string&) override { return engine::kPreflightStopPrinting; }

private:
    FakeClient& client_;
};

// Where the user's cancel is asked is the options' (an environment that
// lets one of the user's events through per question depends on it): by
// default before opening a list document and after each document; or
// before any list document is looked for, open or not, and never after one.
TEST_F(BatchRun, TheOptionsSayWhereTheUsersCancelIsAsked) {
    host.addOpenDocument(simpleProject("Open.qxp"), "/d/Open.qxp");
    host.addFile("/d/A.qxp", simpleProject("A.qxp"));
    // A.qxp has to be opened and Open.qxp is open already. Only the second tells the options apart
    // before the output: by default nothing is asked ahead of it, while with the question before
    // the search it is asked there too.
    client.list = {"/d/A.qxp", "/d/Open.qxp"};
    AskingEnvironment asking(client);
    struct Case {
        bool beforeFinding;
        bool afterEachDocument;
        std::vector<std::string> expected;
    };
    for (const Case& c :
         {Case{false,
               true,
               {"row /d/A.qxp", "asked", "units /d/A.qxp", "asked", "row /d/Open.qxp", "units /d/Open.qxp", "asked"}},
          Case{true,
               false,
               {"row /d/A.qxp", "asked", "units /d/A.qxp", "row /d/Open.qxp", "asked", "units /d/Open.qxp"}}}) {
        engine::BatchRunOptions options;
        options.asksCancelBeforeFindingOpenDocument = c.beforeFinding;
        options.asksCancelAfterEachDocument = c.afterEachDocument;
        engine::BatchRun stepped(client, asking, options);
        // Drops whatever is left in the shared client, so that each case sees only its own events.
        client.take();
        stepped.begin();
        stepped.countDocuments(2, false);
        stepped.resetProgress();
        // The whole run happens inside this call, which is why the events can be read right after
        // it.
        stepped.scheduleNextTick();
        std::vector<std::string> seen;
        // Keeps just the rows, questions and outputs. The rest of the sequence is covered by other
        // tests and would hide where the questions fall.
        for (const std::string& e : client.take())
            if (e == "asked" || e.rfind("row ", 0) == 0 || e.rfind("units ", 0) == 0) seen.push_back(e);
        EXPECT_EQ(seen, c.expected);
    }
}

// Two ways to have nothing to do: no documents at all, and a host that disappears after the run
// was started.
TEST_F(BatchRun, WithoutAHostOrDocumentsTheRunEndsAtItsFirstTick) {
    // No current document: the current document is not included even when
    // asked for, and an empty list ends at once.
    start(true);
    EXPECT_EQ(run.filesForProcessing(), 0);
    // Without a current document at the start there is nothing to go back to.
    EXPECT_FALSE(run.takeDocumentToReturnTo().has_value());
    nextTick();
    EXPECT_EQ(client.take(), (std::vector<std::string>{"tick", "ended"}));

    // A host that goes away mid-run: the document is counted, nothing else.
    host.addFile("/d/A.qxp", simpleProject("A.qxp"));
    // Two entries, so that one is still waiting when the host is gone. The run must end in its
    // first tick all the same, instead of trying the second.
    client.list = {"/d/A.qxp", "/d/A.qxp"};
    start(false);
    // The host goes away after the documents were counted but before the tick, so the tick itself
    // has to notice. It gets as far as the progress and ends without adding a row.
    engine::setOutputHost(nullptr);
    nextTick();
    EXPECT_EQ(client.take(), (std::vector<std::string>{"tick", "front", "progress 0", "ended"}));
    EXPECT_EQ(run.filesProcessed(), 1);
}

// A deliverable that reaches its host through scripts: no host seam, and
// the owner opens every list document itself (its script knows whether the
// user had it open); there is nothing to return to.
class ScriptReachedDocuments : public engine::BatchRunDocuments {
public:
    bool hostReachable() override { return true; }
    bool hasCurrentDocument() override { return true; }
    std::optional<engine::DocumentToReturnTo> documentToReturnTo() override { return std::nullopt; }
    // An empty result means not found open, so the run asks the owner to open every list document
    // and to close it afterwards.
    OpenListDocument findOpenListDocument(const std::string&) override { return {}; }
};

// An owner that also records the end of each document.
class FinishingClient : public FakeClient {
public:
    using FakeClient::FakeClient;
    // Records only the result. Its place in the list shows that the document was closed before it
    // was reported as finished.
    void runFinishedDocument(long result, bool) override { events.push_back("finished " + std::to_string(result)); }
};

// Runs without the process-wide host, with the owner's own status numbers and tick modes. Whatever
// the run needs must therefore come from the options, the owner and its table.
TEST_F(BatchRun, AnOwnerWithItsOwnDocumentsStatusesAndTickModes) {
    engine::setOutputHost(nullptr);
    // Reached only through the owner's reference, as it is not installed as the output host.
    FakeOutputHost world;
    world.addFile("/d/A.qxp", simpleProject("A.qxp"));
    FinishingClient owner{world};
    owner.list = {"/d/A.qxp"};
    ScriptReachedDocuments documents;
    using Role = engine::StatusRole;
    engine::StatusTable ownNumbering;
    // The codes differ from those of the test table on purpose. The run has to find them by role:
    // opening gives 21 here where the other tests see 1, stopped gives 27 instead of 7, and a
    // stopped run 38 instead of 17.
    ownNumbering.rows = {{0, engine::StatusTextKind::fixed, "OK", engine::StatusIcon::completed, Role::ok},
                         {21, engine::StatusTextKind::fixed, "", engine::StatusIcon::none, Role::opening},
                         {22, engine::StatusTextKind::withGiven, "%@", engine::StatusIcon::exclamation, Role::failed},
                         {27, engine::StatusTextKind::fixed, "", engine::StatusIcon::warning, Role::stopped},
                         {38, engine::StatusTextKind::fixed, "", engine::StatusIcon::warning, Role::runStopped}};
    owner.statusTable = &ownNumbering;
    engine::BatchRunOptions options;
    options.tickModes = engine::TickModes::defaultOnly;
    options.documents = &documents;
    engine::BatchRun batch{owner, environment, options};
    // The timer is made when the run is constructed, before any tick is scheduled, so its modes
    // and interval can be checked already.
    ASSERT_NE(environment.timer(), nullptr);
    EXPECT_EQ(environment.timer()->modes, engine::TickModes::defaultOnly);
    EXPECT_DOUBLE_EQ(environment.timer()->interval, engine::kRunTickInterval);

    batch.begin();
    batch.countDocuments(1, true);
    batch.resetProgress();
    // One list document plus the current one. The documents object says that there is a current
    // document, so it is counted even with no output host installed.
    EXPECT_EQ(batch.filesForProcessing(), 2) << "the current document leads without a host seam";
    EXPECT_FALSE(batch.takeDocumentToReturnTo().has_value());
    batch.scheduleNextTick();
    nextTick();
    EXPECT_EQ(owner.take(), (std::vector<std::string>{"tick", "front", "progress 0", "row Current.qxp", "units current",
                                                      "finished 0"}));
    // Set only after the first tick, so the cancel falls into the list document and not into the
    // current one.
    owner.duringUnits = [&] { batch.cancel(); };
    nextTick();
    auto events = owner.take();
    for (auto& e : events)
        if (e.rfind("chose ", 0) == 0) e = "chose *";
    EXPECT_EQ(events, (std::vector<std::string>{"tick", "front", "progress 1", "row /d/A.qxp", "status 21",
                                                "opens /d/A.qxp", "chose *", "units /d/A.qxp", "closes", "succeeded 0",
                                                "finished 0", "status 38", "ended"}))
        << "the document closes before it finishes; a cancelled run ends with the owner's status";

    // The cancel keys before a list document is opened: the owner's stopped
    // status, and the document finishes unopened.
    owner.duringUnits = nullptr;
    // Starts over on the same object. begin() has to clear the cancel of the run before, or this
    // one would end without reaching its document.
    batch.begin();
    batch.countDocuments(1, false);
    batch.resetProgress();
    pressCancelKeys();
    batch.tick();
    // The document is neither opened nor closed, yet it is reported as finished with the stopped
    // code 27. The run's own 38 comes after that.
    EXPECT_EQ(owner.take(), (std::vector<std::string>{"tick", "front", "progress 0", "row /d/A.qxp", "status 27",
                                                      "finished 27", "status 38", "ended"}));
    engine::setOutputHost(&host);
}

// The same documents, run in each loop style (chosen by the environment or
// by the run's options), give the same rows, statuses and host calls; only
// what drives the steps differs.
TEST(BatchRunLoopStyles, TheSameDocumentsGiveTheSameLogInEveryStyle) {
    using Style = engine::RunLoopStyle;
    // What has to be equal between the styles. The number of steps is left out, since runIn checks
    // it against the ticks itself.
    struct Outcome {
        std::vector<std::string> events;
        std::vector<std::string> hostCalls;
        std::int64_t processed = 0;
        bool canceled = false;
    };
    // The current document, one the run opens, one it cannot open, one
    // already open, one whose output fails, and a good one at the end; the
    // user presses the cancel keys during the document `cancelDuring` (none
    // when empty).
    const auto runIn = [](Style environmentStyle, std::optional<Style> optionStyle, const std::string& cancelDuring) {
        testsupport::ProcessFixture process;
        FakeOutputHost world;
        const auto current = world.addOpenDocument(simpleProject("Current.qxp"), "/d/Current.qxp");
        world.addOpenDocument(simpleProject("Open.qxp"), "/d/Open.qxp");
        world.current = current;
        world.addFile("/d/A.qxp", simpleProject("A.qxp"));
        world.addFile("/d/Bad.qxp", simpleProject("Bad.qxp"));
        world.files["/d/Bad.qxp"].openFails = true;
        world.addFile("/d/Fails.qxp", simpleProject("Fails.qxp"));
        world.addFile("/d/Z.qxp", simpleProject("Z.qxp"));
        engine::setOutputHost(&world);

        FakeClient owner{world};
        owner.list = {"/d/A.qxp", "/d/Bad.qxp", "/d/Open.qxp", "/d/Fails.qxp", "/d/Z.qxp"};
        owner.unitResults["/d/Fails.qxp"] = status::failed;
        FakeRunEnvironment environment;
        environment.style = environmentStyle;
        owner.duringUnits = [&] {
            // The owner records "units" just before it calls this hook, so the last event names
            // the document being output. An empty cancelDuring gives "units ", which matches no
            // event, because the current document is recorded as "units current".
            if (owner.events.back() == "units " + cancelDuring) environment.cancelKeysPressed = true;
        };
        engine::BatchRunOptions options;
        options.loopStyle = optionStyle;
        engine::BatchRun run{owner, environment, options};
        // A style in the options wins; the environment's style counts only when the options leave
        // it open.
        const Style style = optionStyle.value_or(environmentStyle);
        EXPECT_EQ(run.loopStyle(), style);
        EXPECT_EQ(environment.timersMade, style == Style::timer ? 1 : 0) << "a timer only for the timer style";

        run.begin();
        run.countDocuments(static_cast<std::int64_t>(owner.list.size()), true);
        run.resetProgress();
        run.scheduleNextTick();
        int steps = 0;
        switch (style) {
            case Style::timer:
                // Scheduling alone must not output anything in this style. After that each fire()
                // that reaches a scheduled tick is one step, and the loop ends when none is left.
                EXPECT_TRUE(owner.events.empty()) << "the first document waits for the first tick";
                while (environment.fire()) ++steps;
                break;
            case Style::synchronous:
                // Synchronous runs are finished here, so neither a tick nor an idle call may find
                // work. The steps can only be counted from the recorded ticks.
                EXPECT_FALSE(run.tickScheduled()) << "the run is over when the call that started it returns";
                EXPECT_FALSE(run.idle());
                steps = static_cast<int>(std::count(owner.events.begin(), owner.events.end(), "tick"));
                break;
            case Style::idle:
                EXPECT_TRUE(owner.events.empty()) << "the first document waits for the first idle call";
                // No timer exists in the idle style, so firing the environment does nothing; only
                // the idle calls move the run on.
                EXPECT_FALSE(environment.fire());
                while (run.idle()) ++steps;
                // idle() returns false from the very call that ends the run, and the loop does not
                // count that one. With six documents it returns true six times, and the seventh
                // call makes seven ticks.
                ++steps;  // the call that ended the run
                EXPECT_FALSE(run.idle()) << "nothing more after the end";
                break;
        }
        EXPECT_EQ(steps, static_cast<int>(std::count(owner.events.begin(), owner.events.end(), "tick")))
            << "one tick per step";
        EXPECT_EQ(std::count(owner.events.begin(), owner.events.end(), "ended"), 1) << "the run ends once";
        EXPECT_FALSE(run.tickScheduled());
        // Clears the process-wide pointer before the local host is destroyed on return.
        engine::setOutputHost(nullptr);
        return Outcome{owner.take(), world.calls, run.filesProcessed(), run.canceled()};
    };

    const struct {
        const char* what;
        std::string cancelDuring;
        // The current document and five list documents make 6. Fails.qxp is the fifth in that
        // order, so cancelling during it gives 5 and leaves Z.qxp out; the documents that failed
        // count as processed too.
        std::int64_t processed;
    } runs[] = {
        {"to the end", "", 6},
        {"cancelled during the document that fails", "/d/Fails.qxp", 5},
    };
    for (const auto& r : runs) {
        // The timer style is the reference: its results are checked on their own first, then the
        // other styles are compared with it.
        const Outcome byTimer = runIn(Style::timer, std::nullopt, r.cancelDuring);
        EXPECT_EQ(byTimer.processed, r.processed) << r.what;
        EXPECT_EQ(byTimer.canceled, !r.cancelDuring.empty()) << r.what;
        EXPECT_EQ(std::count(byTimer.events.begin(), byTimer.events.end(), "units /d/Z.qxp"),
                  r.cancelDuring.empty() ? 1 : 0)
            << r.what;
        // Covers both ways of choosing a style. In the last three the option contradicts the
        // environment, so they would fail if the environment's choice still came through.
        const struct {
            const char* how;
            Style environment;
            std::optional<Style> option;
        } others[] = {
            {"the environment's synchronous style", Style::synchronous, std::nullopt},
            {"the environment's idle style", Style::idle, std::nullopt},
            {"the options' synchronous style", Style::timer, Style::synchronous},
            {"the options' idle style", Style::timer, Style::idle},
            {"the options' timer style", Style::idle, Style::timer},
        };
        for (const auto& o : others) {
            const Outcome other = runIn(o.environment, o.option, r.cancelDuring);
            EXPECT_EQ(other.events, byTimer.events) << r.what << ", " << o.how;
            EXPECT_EQ(other.hostCalls, byTimer.hostCalls) << r.what << ", " << o.how;
            EXPECT_EQ(other.processed, byTimer.processed) << r.what << ", " << o.how;
            EXPECT_EQ(other.canceled, byTimer.canceled) << r.what << ", " << o.how;
        }
    }
}

// Only a row with the ok status counts as succeeded; every other row counts as failed. One ok row
// with one skipped, one kept and one stopped gives 1 and 3, and an empty log gives 0 and 0.
TEST(RunSummary, CountsRowsThatSucceededAndRowsThatFailed) {
    const engine::StatusTable table;
    const struct {
        std::vector<long> codes;
        std::size_t succeeded;
        std::size_t failed;
    } cases[] = {
        {{}, 0, 0},
        {{status::ok, status::ok}, 2, 0},
        {{status::ok, status::skippedByPreflight, status::fileKept, status::stopped}, 1, 3},
        // A row left at work in progress never counts as done.
        {{status::opening}, 0, 1},
    };
    for (const auto& c : cases) {
        engine::RunLog log;
        // Each code gets its own row, and the status goes to the row added last, so the two calls
        // belong together in this order. The path is the same each time, which shows that rows are
        // counted and not distinct documents.
        for (long code : c.codes) {
            log.addDocument("/d/A.qxp");
            log.setLastStatus(code, "", false, table);
        }
        const engine::RunSummary summary = engine::summarizeRun(log);
        EXPECT_EQ(summary.succeeded, c.succeeded) << c.codes.size();
        EXPECT_EQ(summary.failed, c.failed) << c.codes.size();
    }
}

}  // namespace
