/*
 * Works through a list of documents, optionally preceded by the current one, one document per
 * tick, and reports each step to a client. Before the first scheduleNextTick, begin,
 * countDocuments and resetProgress have to set the flags and counts that the ticks share. Each
 * tick outputs one document and schedules the next until the count is used up, the host is gone or
 * a cancel is seen. Depending on the loop style, ticks come from a timer, from the caller's idle
 * calls or from a loop inside scheduleNextTick.
 */
#include "engine/run/BatchRun.h"

#include "engine/core/PrintLogStatus.h"
#include "engine/core/RunLog.h"
#include "engine/run/RunDocuments.h"

namespace engine {

namespace {

class HostSeamDocuments final : public BatchRunDocuments {
public:
    bool hostReachable() override { return outputHost() != nullptr; }

    bool hasCurrentDocument() override {
        OutputHost* host = outputHost();
        return host && host->currentDocument() != kNoDocument;
    }

    std::optional<DocumentToReturnTo> documentToReturnTo() override {
        OutputHost* host = outputHost();
        if (!host || host->currentDocument() == kNoDocument) return std::nullopt;
        const DocumentId document = host->currentDocument();
        return DocumentToReturnTo{document, host->documentWindow(document)};
    }

    OpenListDocument findOpenListDocument(const std::string& path) override {
        OutputHost* host = outputHost();
        // An empty path counts as not open without asking the host. findOpenDocument puts the
        // previously current document back before it returns, hence the separate
        // makeDocumentCurrent below.
        const DocumentId open = host && !path.empty() ? findOpenDocument(*host, path) : kNoDocument;
        if (open == kNoDocument) return {};
        if (const HostError error = host->makeDocumentCurrent(open); error != 0)
            return {OpenListDocument::State::notMadeCurrent, error};
        return {OpenListDocument::State::madeCurrent, 0};
    }
};

}  // namespace

BatchRunDocuments& hostSeamDocuments() {
    static HostSeamDocuments documents;
    return documents;
}

BatchRun::BatchRun(BatchRunClient& client, RunEnvironment& environment, const BatchRunOptions& options)
    : client_(client),
      environment_(environment),
      documents_(options.documents ? *options.documents : hostSeamDocuments()),
      loopStyle_(options.loopStyle.value_or(environment.loopStyle())),
      asksCancelBeforeFinding_(options.asksCancelBeforeFindingOpenDocument),
      asksCancelAfterEachDocument_(options.asksCancelAfterEachDocument) {
    // Only the timer style gets a timer. The methods below test timer_ to tell whether a pending
    // tick lives there or in stepDue_.
    if (loopStyle_ == RunLoopStyle::timer) timer_ = environment_.makeTimer(kRunTickInterval, options.tickModes);
}

RunSummary summarizeRun(const RunLog& log) {
    const std::size_t failed = log.failedCount();
    return RunSummary{log.size() - failed, failed};
}

void BatchRun::begin() {
    inProgress_ = true;
    canceled_ = false;
}

void BatchRun::countDocuments(std::int64_t listCount, bool includeCurrent) {
    // The current document takes sequence -1 and list entries start at 0. With 3 list entries plus
    // the current document, sequence_ is -1 and the count is 3 - (-1) = 4; without it they are 0
    // and 3.
    sequence_ = includeCurrent && documents_.hasCurrentDocument() ? -1 : 0;
    filesForProcessing_ = listCount - sequence_;
}

void BatchRun::resetProgress() {
    openedDocument_ = false;
    outputtingCurrentDocument_ = false;
    filesProcessed_ = 0;
    returnTo_ = documents_.documentToReturnTo();
}

// Hands the remembered document out once; a second call gets nothing until resetProgress records
// one again.
std::optional<DocumentToReturnTo> BatchRun::takeDocumentToReturnTo() {
    auto document = returnTo_;
    returnTo_.reset();
    return document;
}

void BatchRun::end() {
    inProgress_ = false;
    outputtingCurrentDocument_ = false;
}

// A cancel sticks: once seen it stays set, even if the environment later answers no, until begin
// clears it for the next run.
bool BatchRun::canceledByUser() {
    if (environment_.userCancelled()) canceled_ = true;
    return canceled_;
}

// ---- the ticks ----

void BatchRun::scheduleNextTick() {
    if (timer_) {
        timer_->start([this] { tick(); });
        return;
    }
    stepDue_ = true;
    // A tick schedules the next one from inside the loop below: the loop
    // runs it, so the run never recurses one level per document.
    if (loopStyle_ != RunLoopStyle::synchronous || runningSteps_) return;
    runningSteps_ = true;
    while (stepDue_) tick();
    runningSteps_ = false;
}

void BatchRun::stopTicking() {
    if (timer_) timer_->stop();
    stepDue_ = false;
}

bool BatchRun::tickScheduled() const { return timer_ ? timer_->scheduled() : stepDue_; }

// Runs the due step, if there is one, and returns true while another is due, so the caller knows
// whether to keep calling.
bool BatchRun::idle() {
    if (loopStyle_ != RunLoopStyle::idle || !stepDue_) return false;
    tick();
    return stepDue_;
}

void BatchRun::tick() {
    // One document per tick: the step is taken off first, so a long output
    // never overlaps the next tick.
    stopTicking();
    client_.runTickBegins();

    if (filesProcessed_ < filesForProcessing_ && !canceled_) {
        const bool goOn = outputNextDocument();
        ++filesProcessed_;
        ++sequence_;
        // This happens after the last document too: with 2 documents, a third tick finds 2 < 2
        // false, schedules nothing and so reaches runEnded.
        if (goOn) scheduleNextTick();
        closeOpenedDocument();
    }
    if (canceled_) {
        // A cancel outranks a tick scheduled above, which is withdrawn so that no tick follows
        // runEnded.
        stopTicking();
        client_.runSetsStatus(status(StatusRole::runStopped), "");
        client_.runEnded();
    } else if (!tickScheduled()) {
        // An unreachable host ends here as well: goOn was false, so no tick is pending, and no
        // stopped status is set.
        client_.runEnded();
    }
}

// ---- one document ----

bool BatchRun::outputNextDocument() {
    openedDocument_ = false;
    client_.runBringsWindowToFront();
    client_.runShowsProgress(filesProcessed_);
    if (!documents_.hostReachable()) return false;

    const bool listDocument = sequence_ >= 0;
    long result = status(StatusRole::ok);
    switch (chooseNextDocument(listDocument)) {
        case DocumentChoice::failed:
            // The row says why; the run goes on with the next document.
            return true;
        case DocumentChoice::canceled:
            client_.runSetsStatus(status(StatusRole::stopped), "");
            result = status(StatusRole::stopped);
            break;
        case DocumentChoice::ready: result = client_.runOutputsDocumentUnits(listDocument, listPath_); break;
    }
    // A failed choice has already returned, so the client gets runFinishedDocument only for
    // documents that were ready or canceled.
    finishDocument(result, listDocument);
    return asksCancelAfterEachDocument_ ? !canceledByUser() : !canceled_;
}

BatchRun::DocumentChoice BatchRun::chooseNextDocument(bool listDocument) {
    if (!listDocument) {
        outputtingCurrentDocument_ = true;
        listPath_.clear();
        client_.runAddsDocumentRow(client_.runCurrentDocumentRowText());
        return DocumentChoice::ready;
    }

    outputtingCurrentDocument_ = false;
    // Read by index each time: an entry that is gone reads as no path,
    // which fails to open like a missing file.
    listPath_ = client_.runListDocumentPath(sequence_);
    client_.runAddsDocumentRow(listPath_);
    // The option moves the cancel question: with it, every list document asks here; without it,
    // only one that still has to be opened asks, further down.
    if (asksCancelBeforeFinding_ && canceledByUser()) return DocumentChoice::canceled;
    using State = BatchRunDocuments::OpenListDocument::State;
    const BatchRunDocuments::OpenListDocument open = documents_.findOpenListDocument(listPath_);
    if (open.state == State::notOpen) {
        if (!asksCancelBeforeFinding_ && canceledByUser()) return DocumentChoice::canceled;
        client_.runSetsStatus(status(StatusRole::opening), "");
        if (client_.runOpensListDocument(listPath_) != status(StatusRole::ok)) return DocumentChoice::failed;
        // Marks a document this run opened itself; one that was already open is left open after
        // its output.
        openedDocument_ = true;
    } else if (open.state == State::notMadeCurrent) {
        // Outputting now would output whichever document is current under
        // this document's row: the document fails instead.
        client_.runSetsStatus(status(StatusRole::failed), client_.runDocumentNotCurrentText(open.error));
        return DocumentChoice::failed;
    }
    client_.runChoseDocument();
    return DocumentChoice::ready;
}

void BatchRun::finishDocument(long result, bool listDocument) {
    // Closing comes first, so the client learns the result after the document is closed. The
    // current document has no list index, so only list documents are marked as succeeded.
    closeOpenedDocument();
    if (result == status(StatusRole::ok) && listDocument) client_.runListDocumentSucceeded(sequence_);
    client_.runFinishedDocument(result, listDocument);
}

void BatchRun::closeOpenedDocument() {
    if (!openedDocument_) return;
    // Cleared before the call, so that the second closeOpenedDocument, made by tick after
    // finishDocument, does not close again.
    openedDocument_ = false;
    client_.runClosesOpenedDocument();
}

}  // namespace engine
