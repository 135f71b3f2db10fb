#include "engine/BatchRun.h"

#include "cocoa/Application.h"
#include "engine/PrintLogStatus.h"
#include "engine/RunDocuments.h"
#include "engine/RunLog.h"

namespace engine {

RunSummary summarizeRun(const RunLog& log) {
    const std::size_t failed = log.failedCount();
    return RunSummary{log.size() - failed, failed};
}

void BatchRun::begin() {
    inProgress_ = true;
    canceled_ = false;
}

void BatchRun::countDocuments(std::int64_t listCount, bool includeCurrent) {
    OutputHost* host = outputHost();
    const bool documentOpen = host && host->currentDocument() != kNoDocument;
    sequence_ = documentOpen && includeCurrent ? -1 : 0;
    filesForProcessing_ = listCount - sequence_;
}

void BatchRun::resetProgress() {
    openedDocument_ = false;
    outputtingCurrentDocument_ = false;
    filesProcessed_ = 0;
    returnTo_.reset();
    if (OutputHost* host = outputHost(); host && host->currentDocument() != kNoDocument) {
        const DocumentId document = host->currentDocument();
        returnTo_ = DocumentToReturnTo{document, host->documentWindow(document)};
    }
}

std::optional<BatchRun::DocumentToReturnTo> BatchRun::takeDocumentToReturnTo() {
    auto document = returnTo_;
    returnTo_.reset();
    return document;
}

void BatchRun::end() {
    inProgress_ = false;
    outputtingCurrentDocument_ = false;
}

bool BatchRun::canceledByUser() {
    if (cocoa::Application::shared().checkForUserCancel()) canceled_ = true;
    return canceled_;
}

// ---- the ticks ----

void BatchRun::scheduleNextTick() {
    ticker_.start([this] { tick(); });
}

void BatchRun::tick() {
    // One document per tick: the timer is taken off first, so a long output
    // never overlaps the next tick.
    ticker_.stop();
    client_.runTickBegins();

    if (filesProcessed_ < filesForProcessing_ && !canceled_) {
        const bool goOn = outputNextDocument();
        ++filesProcessed_;
        ++sequence_;
        if (goOn) scheduleNextTick();
        closeOpenedDocument();
    }
    if (canceled_) {
        ticker_.stop();
        client_.runSetsStatus(status::runStopped, "");
        client_.runEnded();
    } else if (!ticker_.scheduled()) {
        client_.runEnded();
    }
}

// ---- one document ----

bool BatchRun::outputNextDocument() {
    openedDocument_ = false;
    client_.runBringsWindowToFront();
    client_.runShowsProgress(filesProcessed_);
    if (!outputHost()) return false;

    const bool listDocument = sequence_ >= 0;
    long result = status::ok;
    switch (chooseNextDocument(listDocument)) {
        case DocumentChoice::failed:
            // The row says why; the run goes on with the next document.
            return true;
        case DocumentChoice::canceled:
            client_.runSetsStatus(status::stopped, "");
            result = status::stopped;
            break;
        case DocumentChoice::ready: result = client_.runOutputsDocumentUnits(listDocument, listPath_); break;
    }
    finishDocument(result, listDocument);
    return !canceledByUser();
}

BatchRun::DocumentChoice BatchRun::chooseNextDocument(bool listDocument) {
    OutputHost& host = *outputHost();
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
    const DocumentId open = listPath_.empty() ? kNoDocument : findOpenDocument(host, listPath_);
    if (open == kNoDocument) {
        if (canceledByUser()) return DocumentChoice::canceled;
        client_.runSetsStatus(status::opening, "");
        if (client_.runOpensListDocument(listPath_) != status::ok) return DocumentChoice::failed;
        openedDocument_ = true;
    } else if (const HostError error = host.makeDocumentCurrent(open); error != 0) {
        // Outputting now would output whichever document is current under
        // this document's row: the document fails instead.
        client_.runSetsStatus(status::failed, client_.runDocumentNotCurrentText(error));
        return DocumentChoice::failed;
    }
    client_.runChoseDocument();
    return DocumentChoice::ready;
}

void BatchRun::finishDocument(long result, bool listDocument) {
    closeOpenedDocument();
    if (result == status::ok && listDocument) client_.runListDocumentSucceeded(sequence_);
}

void BatchRun::closeOpenedDocument() {
    if (!openedDocument_) return;
    openedDocument_ = false;
    client_.runClosesOpenedDocument();
}

}  // namespace engine
