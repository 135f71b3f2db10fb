#pragma once
// The control of one output run, shared by every host's run controller: the
// count of documents for processing and processed, the sequence through the
// run (the current document first when it is included, then the list),
// cancel, the list document the run opened, the document to return to, and
// the step: one document at a time, driven in the loop style of the run's
// environment (engine/run/RunEnvironment.h) or of its options: by a timer,
// synchronously to the end, or one step per idle call.
//
// What a window or a host does differently is asked of the owner through
// BatchRunClient, in the order the run needs it. The host's documents are
// reached through BatchRunDocuments: by default the host seam
// (engine/run/OutputHost.h) finds, opens and makes documents current; a
// deliverable that reaches its host otherwise (through scripts) gives its
// own, with its ticks' run-loop modes (BatchRunOptions). The statuses the
// run sets itself come from the owner's status table, by their roles. The
// toolkit is reached only through the environment (timer, cancel keys).
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/PrintLogStatus.h"
#include "engine/run/OutputHost.h"
#include "engine/run/RunEnvironment.h"

namespace engine {

class RunLog;

class BatchRunClient {
public:
    virtual ~BatchRunClient() = default;

    // The owner's status table: the run sets the codes of its roles ok,
    // opening, failed, stopped and runStopped. Outlives each call.
    virtual const StatusTable& runStatusTable() = 0;

    // At the start of each tick, before anything is output.
    virtual void runTickBegins() = 0;
    // Before each document: the window comes to the front and shows how far
    // the run is (`filesDone` documents done so far).
    virtual void runBringsWindowToFront() = 0;
    virtual void runShowsProgress(std::int64_t filesDone) = 0;

    // A new print-log row for the document about to be output.
    virtual void runAddsDocumentRow(const std::string& text) = 0;
    // The status of the last row; an empty text is the status's own.
    virtual void runSetsStatus(long code, const std::string& text) = 0;
    // The row text of the current document when it leads the run.
    virtual std::string runCurrentDocumentRowText() = 0;
    // The path of the list document at `index`; empty when it has none.
    virtual std::string runListDocumentPath(std::int64_t index) = 0;
    // Opens a list document as the current one; the ok status or the
    // status its row already shows.
    virtual long runOpensListDocument(const std::string& path) = 0;
    // The failure text of an open list document the host did not make
    // current.
    virtual std::string runDocumentNotCurrentText(HostError error) = 0;
    // The chosen document is now current: the owner records it.
    virtual void runChoseDocument() = 0;
    // Outputs the current document's units; its status (its first failure,
    // or the stopped status). `listPath` is empty for the current document.
    virtual long runOutputsDocumentUnits(bool listDocument, const std::string& listPath) = 0;
    // Closes the document the run opened (never saving it).
    virtual void runClosesOpenedDocument() = 0;
    // The list document at `index` was output without a failure.
    virtual void runListDocumentSucceeded(std::int64_t index) = 0;
    // The document's output is over and what the run opened is closed;
    // `result` as runOutputsDocumentUnits answered it, or the stopped status
    // when the user cancelled before it was opened. Not called for a list
    // document that failed to open or to become current.
    virtual void runFinishedDocument(long /*result*/, bool /*listDocument*/) {}
    // No tick follows: the run is over (finished or canceled).
    virtual void runEnded() = 0;
};

// The document current before the run, which the caller makes current
// again at the end.
struct DocumentToReturnTo {
    DocumentId document = kNoDocument;
    WindowId window = kNoWindow;
};

// Where the run finds the host's documents, asked between ticks.
class BatchRunDocuments {
public:
    virtual ~BatchRunDocuments() = default;
    // The host can be reached; without it no document is output.
    virtual bool hostReachable() = 0;
    // The host has a current document, which may lead the run.
    virtual bool hasCurrentDocument() = 0;
    // The document to return to at the end of a run starting now; none
    // for a deliverable that does not return.
    virtual std::optional<DocumentToReturnTo> documentToReturnTo() = 0;

    // A list document the host already has open is made current instead of
    // opened again (and the run does not close it).
    struct OpenListDocument {
        enum class State { notOpen, madeCurrent, notMadeCurrent } state = State::notOpen;
        HostError error = 0;  // why it could not be made current
    };
    virtual OpenListDocument findOpenListDocument(const std::string& path) = 0;
};

// The host seam's documents (the default of a run): the registered
// OutputHost, its current document, and open documents found by their files.
BatchRunDocuments& hostSeamDocuments();

struct BatchRunOptions {
    // The environment's style when not given.
    std::optional<RunLoopStyle> loopStyle;
    // Where a timer-driven run's ticks fire.
    TickModes tickModes = TickModes::everyRunMode;
    // nullptr: the host seam's. Outlives the run.
    BatchRunDocuments* documents = nullptr;
    // When the run asks whether the user cancelled (where the environment
    // takes one of the user's pending events per question, their number is
    // part of the behaviour): before a list document is looked for among the
    // open ones, so also before one already open is output (otherwise only
    // before one is opened), and after each document's output.
    bool asksCancelBeforeFindingOpenDocument = false;
    bool asksCancelAfterEachDocument = true;
};

// What the run's summary counts: rows that succeeded and rows that failed.
struct RunSummary {
    std::size_t succeeded = 0;
    std::size_t failed = 0;
};
RunSummary summarizeRun(const RunLog& log);

class BatchRun {
public:
    // The environment outlives the run.
    BatchRun(BatchRunClient& client, RunEnvironment& environment, const BatchRunOptions& options = {});
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    // A run starts: in progress, not canceled.
    void begin();
    // Counts the run's documents: the list's `listCount`, and the current
    // document first when `includeCurrent` and the host has one open.
    void countDocuments(std::int64_t listCount, bool includeCurrent);
    // Nothing processed yet, nothing opened; the host's current document (if
    // any, and if the documents return to one) is the one to return to.
    void resetProgress();
    // The document current before the run, once: the caller makes it
    // current again at the end.
    std::optional<DocumentToReturnTo> takeDocumentToReturnTo();
    // The run is over for the window: not in progress any more.
    void end();

    // The steps: one document per tick. Scheduling the next tick starts the
    // timer in the timer style and marks a step as due in the others; in
    // the synchronous style the due steps then run at once, to the run's
    // end, before scheduleNextTick() returns (so the owner starts the run
    // last).
    void scheduleNextTick();
    void stopTicking();
    bool tickScheduled() const;
    // One tick: the next document, then the next tick or the run's end.
    void tick();
    // The idle style's step: runs the due tick, if any. Answers whether
    // another is due (the run goes on). Nothing happens in the other styles.
    bool idle();
    RunLoopStyle loopStyle() const { return loopStyle_; }
    RunEnvironment& environment() { return environment_; }
    // One document of the run: chooses it (the current document, or the next
    // list document, opened or made current), outputs its units and
    // finishes it. Answers whether the run goes on.
    bool outputNextDocument();
    // Closes the list document the run opened, if it has one open.
    void closeOpenedDocument();

    // Cancel: the Cancel button, a stop asked by a status, or the user's
    // cancel keys (which canceledByUser() asks of the environment).
    void cancel() { canceled_ = true; }
    bool canceled() const { return canceled_; }
    bool canceledByUser();

    bool inProgress() const { return inProgress_; }
    std::int64_t filesForProcessing() const { return filesForProcessing_; }
    std::int64_t filesProcessed() const { return filesProcessed_; }
    // -1 while the current document is output, then the list index.
    std::int64_t sequence() const { return sequence_; }
    bool outputtingCurrentDocument() const { return outputtingCurrentDocument_; }

private:
    enum class DocumentChoice {
        ready,     // current and recorded by the owner
        failed,    // its row says why; the run goes on
        canceled,  // the user stopped the run first
    };
    DocumentChoice chooseNextDocument(bool listDocument);
    void finishDocument(long result, bool listDocument);
    long status(StatusRole role) { return client_.runStatusTable().code(role); }

    BatchRunClient& client_;
    RunEnvironment& environment_;
    BatchRunDocuments& documents_;
    const RunLoopStyle loopStyle_;
    const bool asksCancelBeforeFinding_;
    const bool asksCancelAfterEachDocument_;
    // The timer style's ticks.
    std::unique_ptr<RunTimer> timer_;
    // The other styles: a tick is due; the synchronous loop is running.
    bool stepDue_ = false;
    bool runningSteps_ = false;
    bool inProgress_ = false;
    bool canceled_ = false;
    std::int64_t sequence_ = 0;
    std::int64_t filesForProcessing_ = 0;
    std::int64_t filesProcessed_ = 0;
    bool openedDocument_ = false;
    bool outputtingCurrentDocument_ = false;
    std::optional<DocumentToReturnTo> returnTo_;
    // The list document being output (its path is read once per document).
    std::string listPath_;
};

}  // namespace engine
