#include "xtension7/BatchPrint.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "carbon/Files.h"
#include "engine/core/OutputFileName.h"
#include "engine/core/PreflightSettings.h"
#include "engine/run/DuplicateFileRule.h"
#include "engine/run/RunDocuments.h"
#include "foundation/Fixed.h"
#include "foundation/MacRoman.h"
#include "foundation/Path.h"
#include "xtension7/NameRules7.h"
#include "xtension7/PrintStatus7.h"
#include "xtension7/UserPrefs.h"

namespace xtension7 {

namespace {

// A field this generation's record may lack (the older build has no copies,
// no processed flags): its value, or `fallback`.
std::int32_t numberOr(const SettingsRecord& settings, std::string_view field, std::int32_t fallback) {
    return settings.layout().find(field) != nullptr ? settings.number(field) : fallback;
}

std::string utf8Text(const SettingsRecord& settings, std::string_view field) {
    return settings.layout().find(field) != nullptr ? foundation::utf8FromMacRoman(settings.text(field))
                                                    : std::string();
}

bool samePath(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    // Whole paths, however long: two paths that only share a long start are
    // different files.
    if (std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal()) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

engine::SlugStyle generation7SlugStyle() {
    engine::SlugStyle style;
    style.leadingSpace = false;
    style.unknownSeparator = "";
    style.folderOnlyWhileSaving = true;
    style.fullUserName = true;
    style.examplePrefix = "Example: ";
    style.exampleLayout = "[Layout]";
    style.exampleProject = "[Project]";
    style.examplePage = "Page 1";
    style.examplePlate = "Plate Black";
    style.examplePrintInfo = "Pos Emu Up Bleed 6pt Scale 100%";
    return style;
}

constexpr long kOutputRenamedPrint = 2;
constexpr long kOutputRenamedFile = 3;

// What this generation's run needs of the toolkit: the loop style it is
// started in and the print log's cancel check. Its preflight asks its
// question in the print-log window, never through the environment.
class Environment7 final : public engine::RunEnvironment {
public:
    Environment7(BatchPrintCalls& calls, engine::RunLoopStyle style) : calls_(calls), style_(style) {}
    engine::RunLoopStyle loopStyle() const override { return style_; }
    std::unique_ptr<engine::RunTimer> makeTimer(double, engine::TickModes) override { return nullptr; }
    bool userCancelled() override { return calls_.canceledByUser(); }
    long askWhatToDoWithFailedUnit(const std::string&) override { return engine::kPreflightStopPrinting; }

private:
    BatchPrintCalls& calls_;
    const engine::RunLoopStyle style_;
};

// How this generation's host answers: a failure shows the host's message,
// a save counts when the host says it was made.
const engine::UnitOutputRules& rules7() {
    static const engine::UnitOutputRules rules = [] {
        engine::UnitOutputRules r;
        r.printFailedText = "The host could not output the layout (error %@).";
        r.failureShowsHostMessage = true;
        r.savedFileMustExist = false;
        return r;
    }();
    return rules;
}

engine::BatchRunOptions runOptions(engine::RunLoopStyle style, engine::BatchRunDocuments& documents) {
    engine::BatchRunOptions options;
    // A dialog's run has no timer: it runs inside the call or from idle.
    options.loopStyle = style == engine::RunLoopStyle::timer ? engine::RunLoopStyle::synchronous : style;
    options.documents = &documents;
    // Each check lets one of the user's pending events through: this
    // generation checks before every listed document, open or not, and
    // before every layout, never after a document.
    options.asksCancelBeforeFindingOpenDocument = true;
    options.asksCancelAfterEachDocument = false;
    return options;
}

}  // namespace

std::optional<std::string> pathOfFileSpec(const carbon::FSSpec& spec) {
    // Making the reference has just found the item: asking the reference
    // for its path would only look at the disk a second time, once for every
    // document of a run.
    carbon::FSRef ref;
    if (carbon::FSpMakeFSRef(spec, &ref) != carbon::noErr || ref.path.empty()) return std::nullopt;
    return std::move(ref.path);
}

engine::CustomSlug customSlugOf(const SettingsRecord& settings, const std::string& project, const std::string& layout,
                                const engine::SlugNames& names) {
    engine::CustomSlug slug;
    engine::CustomSlugSettings& s = slug.settings;
    s.layout = settings.flag("slugLayoutName");
    s.project = settings.flag("slugProjectName");
    s.projectAndLayout = settings.flag("slugProjectAndLayoutName");
    s.date = settings.flag("slugDate");
    s.time = settings.flag("slugTime");
    s.page = settings.flag("slugPage");
    s.plateColor = settings.flag("slugPlate");
    s.printInfo = settings.flag("slugOutputSettings");
    s.userName = settings.flag("slugUserName");
    s.machineName = settings.flag("slugMachineName");
    s.renamedName = settings.flag("slugRenameName");
    s.savedName = settings.flag("slugSaveName");
    s.destinationFolder = settings.flag("slugDestinationFolder");
    s.custom = settings.flag("slugCustomTextOn");
    s.separatorType = settings.number("slugSeparator");
    // The date and time types are read as 16-bit values.
    s.dateType = static_cast<std::int16_t>(settings.number("slugDateFormat"));
    s.timeType = static_cast<std::int16_t>(settings.number("slugTimeFormat"));
    s.positionType = settings.flag("slugReplacesRegistrationText") ? 1 : 0;
    s.renameAtPrintOn = settings.flag("renameOn");
    s.saveToFileOn = settings.flag("saveOn");
    s.destinationFolderSpecified = settings.flag("saveFolderChosen");
    // The folder part shows the last part of the folder's file spec.
    s.destinationFolderPath = settings.fileSpec("saveFolder").name.utf8();
    s.customText = utf8Text(settings, "slugCustomText");
    slug.projectName = project;
    slug.layoutName = layout;
    // The hosts of this generation list a layout's document pages alone and
    // count the page being printed from 0: the page part looks the page up
    // without a master-page offset.
    slug.masterPageOffset = false;
    slug.names = names;
    slug.style = generation7SlugStyle();
    return slug;
}

std::string BuildExampleCustomSlugString(const SettingsRecord& dialogSettings, const engine::SlugNames& exampleNames) {
    return engine::buildCustomSlugString(true, customSlugOf(dialogSettings, "", "", exampleNames), {});
}

// ---- the settings a run reads ----------------------------------------------

BatchSettings7 batchSettings7(const SettingsRecord& settings) {
    BatchSettings7 b;
    const SettingsGeneration& generation = settings.generation();
    b.frontDocumentFirst = settings.flag("frontDocumentFirst");
    b.everyLayout = settings.flag("everyLayout");
    b.preflight = settings.flag("preflightOn");
    b.outputKind = settings.number("outputKind");
    b.existingFileRule = settings.number("existingFileRule");
    b.saveFileFormat = settings.number("saveFileFormat");
    b.renameOn = settings.flag("renameOn");
    b.saveOn = settings.flag("saveOn");
    b.suppressHostWarnings = settings.flag("suppressHostWarnings");
    b.listEntriesHaveFlags = generation.listEntryHasFlags;
    b.removeProcessedDocuments = b.listEntriesHaveFlags && settings.flag("removeProcessedDocuments");
    b.pageSelection = settings.number("pageSelection");
    b.firstPage = settings.number("firstPage");
    b.lastPage = settings.number("lastPage");
    if (generation.hasPageRangeText) b.pageRangeText = foundation::utf8FromMacRoman(settings.text("pageRangeText"));
    b.copies = foundation::FixedToInt(numberOr(settings, "copies", foundation::kFixedOne));
    b.printStyle = utf8Text(settings, "printStyleName");
    b.postScriptStyle = utf8Text(settings, "saveStyleNamePostScript");
    b.pdfStyle = utf8Text(settings, "saveStyleNamePDF");
    // Resolved once for the run: each resolution asks the file system again.
    if ((b.outputKind == 1 || b.outputKind == kOutputRenamedFile) && settings.flag("saveFolderChosen"))
        b.destinationFolder = pathOfFileSpec(settings.fileSpec("saveFolder"));
    b.serialSteps = serialStepsOf(settings);
    if (settings.flag("slugOn")) b.slug = customSlugOf(settings, "", "", {});
    return b;
}

// ---- the run ----------------------------------------------------------------

BatchPrint::BatchPrint(engine::OutputHost& host, BatchPrintCalls& calls, SettingsRecord& settings, PrintLog& log,
                       bool simulation, engine::RunLoopStyle style)
    : host_(host),
      calls_(calls),
      settings_(settings),
      log_(log),
      simulation_(simulation),
      style_(style),
      environment_(std::make_unique<Environment7>(calls, style)),
      run_(std::make_unique<engine::BatchRun>(static_cast<engine::BatchRunClient&>(*this), *environment_,
                                              runOptions(style, *this))) {}

BatchPrint::~BatchPrint() = default;

void BatchPrint::refreshOutputBatch() {
    batch_.document = host_.currentDocument();
    batch_.window = host_.documentWindow(batch_.document);
    batch_.project = host_.currentProject();
    batch_.layoutCount = host_.layoutCount(batch_.project).value_or(0);
}

void BatchPrint::start() {
    read_ = batchSettings7(settings_);
    if (read_.listEntriesHaveFlags) {
        for (std::size_t i = 0; i < settings_.documentCount(); ++i) {
            if (auto entry = settings_.document(i); entry && entry->processed) {
                entry->processed = false;
                settings_.setDocument(i, *entry);
            }
        }
    }
    names_ = NameRunState{};
    names_.pageRangeText = read_.pageRangeText;
    InitializeSerialNumbersForSession(&names_.serials);
    refreshOutputBatch();

    run_->begin();
    run_->countDocuments(static_cast<std::int64_t>(settings_.documentCount()), read_.frontDocumentFirst);
    run_->resetProgress();
    log_.begin(simulation_);
    calls_.beginPrintLog();
    run_->scheduleNextTick();
}

bool BatchPrint::idle() { return run_->idle(); }

bool BatchPrint::inProgress() const { return run_->inProgress(); }

const engine::StatusTable& BatchPrint::runStatusTable() { return statusTable7(); }

void BatchPrint::runAddsDocumentRow(const std::string& text) {
    openedByRun_ = false;
    // The front document's row shows its project's name, a listed one's the
    // file's own name.
    log_.addDocumentEntry(run_->outputtingCurrentDocument() ? text : listName_,
                          static_cast<int>(run_->filesForProcessing()), current_);
}

void BatchPrint::runSetsStatus(long code, const std::string& text) { log_.setLastEntryStatus(code, text); }

std::string BatchPrint::runCurrentDocumentRowText() { return host_.projectName(host_.currentProject()).value_or(""); }

std::string BatchPrint::runListDocumentPath(std::int64_t index) {
    listName_.clear();
    const auto entry = settings_.document(static_cast<std::size_t>(index));
    if (!entry) return {};
    std::string path = pathOfFileSpec(entry->spec).value_or("");
    // The file's own name: an FSSpec shortens a long name, or one Mac Roman
    // cannot hold, to carry the file's id.
    listName_ =
        path.empty() ? entry->spec.name.utf8() : foundation::hfsNameFromPosixName(foundation::lastPathComponent(path));
    return path;
}

long BatchPrint::runOpensListDocument(const std::string& path) {
    const long opened = HandleOpeningOfFile(path);
    if (opened != status7::kOK)
        log_.setLastEntryStatus(opened);
    else
        openedByRun_ = true;
    return opened;
}

std::string BatchPrint::runDocumentNotCurrentText(engine::HostError error) {
    return "The open document could not be made current (error " + std::to_string(error) + ").";
}

void BatchPrint::runChoseDocument() { refreshOutputBatch(); }

long BatchPrint::runOutputsDocumentUnits(bool listDocument, const std::string& listPath) {
    refreshOutputBatch();
    host_.makeDocumentCurrent(batch_.document);
    const int layouts = read_.everyLayout ? batch_.layoutCount : 1;
    for (int layout = 0; layout < layouts; ++layout) {
        // The run checks between documents and between layouts, so also
        // before the one layout of a document output alone; that check
        // follows the document's own at once, so it only looks and lets no
        // other of the user's events through.
        if (read_.everyLayout ? run_->canceledByUser() : calls_.cancelSeen()) {
            run_->cancel();
            // A layout already output keeps its status: the stop gets a row
            // of its own.
            if (layout > 0 && host_.makeLayoutCurrent(batch_.project, layout) == 0)
                log_.addLayoutEntry(host_.currentLayoutName().value_or(""));
            log_.setLastEntryStatus(status7::kStopped);
            return status7::kStopped;
        }
        if (read_.everyLayout) host_.makeLayoutCurrent(batch_.project, layout);
        if (!outputLayout(listDocument, listPath)) return status7::kStopped;
    }
    // A document counts as processed by its last layout's status.
    return log_.lastCode();
}

bool BatchPrint::outputLayout(bool listed, const std::string& listedPath) {
    const long status = engine::outputUnit(*this, rules7());
    // A status already shown with its own text stays as it is.
    if (log_.lastCode() != status) log_.setLastEntryStatus(status);
    if (listed && (status == status7::kSkipped || status == status7::kStopped))
        log_.addSkippedFile(listedPath, listName_);
    if (status == status7::kStopped) {
        run_->cancel();
        return false;
    }
    IncreaseSerialNumbers(&names_.serials, read_.serialSteps);
    return true;
}

void BatchPrint::runClosesOpenedDocument() {
    if (batch_.window != engine::kNoWindow) host_.closeWindow(batch_.window);
    batch_.window = engine::kNoWindow;
}

void BatchPrint::runListDocumentSucceeded(std::int64_t index) {
    // A document that was open before the run stays listed.
    if (!openedByRun_ || !read_.removeProcessedDocuments) return;
    if (auto entry = settings_.document(static_cast<std::size_t>(index))) {
        entry->processed = true;
        settings_.setDocument(static_cast<std::size_t>(index), *entry);
    }
}

void BatchPrint::runEnded() {
    run_->end();
    log_.end();
    SaveSerialNumbersForNextSession(names_.serials, simulation_);
    if (!simulation_ && read_.removeProcessedDocuments) RemoveMarkedSuccessfulFilesFromList();
    host_.setArrowCursor();
}

engine::BatchRunDocuments::OpenListDocument BatchPrint::findOpenListDocument(const std::string& path) {
    const auto open = path.empty() ? std::nullopt : IsDocumentOpen(path);
    if (!open) return {};
    if (const engine::HostError error = host_.makeDocumentCurrent(*open); error != 0)
        return {OpenListDocument::State::notMadeCurrent, error};
    return {OpenListDocument::State::madeCurrent, 0};
}

std::optional<engine::DocumentId> BatchPrint::IsDocumentOpen(const std::string& path) {
    const engine::DocumentId before = host_.currentDocument();
    std::optional<engine::DocumentId> found;
    const int count = host_.openDocumentCount();
    for (int i = 0; i < count && !found; ++i) {
        const engine::DocumentId document = host_.openDocumentAt(i);
        if (host_.makeDocumentCurrent(document) != 0) continue;
        std::optional<std::string> documentPath;
        if (host_.currentDocumentFile(documentPath) == 0 && documentPath && samePath(*documentPath, path))
            found = document;
    }
    if (before != engine::kNoDocument) host_.makeDocumentCurrent(before);
    return found;
}

long BatchPrint::HandleOpeningOfFile(const std::string& path) {
    return engine::openDocumentForOutput(host_, path, read_.suppressHostWarnings, statusTable7());
}

void BatchPrint::RemoveMarkedSuccessfulFilesFromList() {
    mylib::DocumentList list = settings_.documents();
    for (std::size_t i = list.count(); i-- > 0;) {
        const auto entry = list.entry(i);
        if (entry && entry->processed) list.remove(i);
    }
    SaveUserPreferences();
}

// ---- one layout ---------------------------------------------------------------

const engine::StatusTable& BatchPrint::unitStatusTable() { return statusTable7(); }

engine::UnitOutputSettings BatchPrint::unitSettings() {
    engine::UnitOutputSettings s;
    s.preflight = read_.preflight;
    s.outputKind = read_.outputKind;
    s.destinationFolder = read_.destinationFolder.value_or("");
    s.duplicateFileRule = read_.existingFileRule;
    s.fileType = read_.saveFileFormat == 0 ? 0 : 1;
    s.simulation = simulation_;
    return s;
}

void BatchPrint::unitBegins() {
    renamed_.reset();
    saved_.reset();
    pageRangeError_.clear();
    log_.addLayoutEntry(host_.currentLayoutName().value_or(""));
}

engine::UnitPreflight BatchPrint::unitPreflight() {
    engine::UnitPreflight preflight;
    switch (calls_.preflight()) {
        case status7::kSkipped: preflight.verdict = engine::PreflightVerdict::skip; break;
        case status7::kStopped: preflight.verdict = engine::PreflightVerdict::stop; break;
        default: break;
    }
    return preflight;
}

long BatchPrint::unitPrepares(bool /*renaming*/) { return status7::kOK; }

long BatchPrint::unitFinishes(long result) {
    if (result != status7::kOK || pageRangeError_.empty()) return result;
    // All pages went out because the page range could not be read: the row
    // says so instead of a bare "OK".
    log_.setLastEntryStatus(status7::kMessage, "OK, all pages output: " + pageRangeError_);
    return status7::kMessage;
}

const std::string& BatchPrint::renamedName() {
    if (!renamed_) renamed_ = calls_.renamedFileName(names_);
    return *renamed_;
}

const std::string& BatchPrint::savedName() {
    if (!saved_) saved_ = calls_.printToFileFileName(names_);
    return *saved_;
}

std::string BatchPrint::unitPrintJobName(long outputKind) {
    if (outputKind == kOutputRenamedPrint) return renamedName();
    const std::string project = host_.projectName(batch_.project).value_or("");
    return host_.isSingleLayoutProject(batch_.project) ? project
                                                       : project + ":" + host_.currentLayoutName().value_or("");
}

std::optional<std::string> BatchPrint::unitSavePath(const std::string& /*folder*/, const std::string& safeName,
                                                    std::string& failure) {
    if (!read_.destinationFolder) {
        // A simulation makes no file: its name is all it needs.
        if (simulation_) return safeName;
        failure = "Destination folder not found.";
        return std::nullopt;
    }
    std::optional<std::string> path = engine::outputPathInFolder(*read_.destinationFolder, safeName);
    if (!path && simulation_) return safeName;
    if (!path) failure = "The output file's name cannot be used.";
    return path;
}

bool BatchPrint::isDocumentBeingOutput(const std::string& path) {
    std::optional<std::string> documentPath;
    if (host_.currentDocumentFile(documentPath) != 0 || !documentPath) return false;
    return samePath(*documentPath, path);
}

engine::DuplicateFileAction BatchPrint::unitAppliesDuplicateFileRule(const std::string& path, long rule,
                                                                     std::string& failure) {
    using Action = engine::DuplicateFileAction;
    if (!engine::outputFileExists(path)) return Action::write;
    if (rule != 1 && isDocumentBeingOutput(path)) {
        // Whatever the rule, the document being output is never deleted or
        // written over.
        failure = "The output file would replace the document being output.";
        return Action::failed;
    }
    if (rule == 0) {
        // A host document is replaced only when the user says so, where the
        // generation asks.
        const auto file = host_.hostFile(path);
        if (file && file->kind() == engine::HostFileKind::document) {
            if (const auto answer = calls_.askReplaceHostDocument(foundation::lastPathComponent(path));
                answer && *answer != 0)
                return Action::keepExisting;
        }
    }
    // The alert has Replace and Skip only: nothing here stops the run.
    switch (engine::applyDuplicateFileRule(
        path, rule, [this](const std::string& target) { return unitAsksDuplicateFile(target); },
        [] { return false; })) {
        case Action::write: return Action::write;
        case Action::keepExisting:
        case Action::stopRun: return Action::keepExisting;
        case Action::failed: break;
    }
    failure = "The existing file could not be replaced.";
    return Action::failed;
}

int BatchPrint::unitAsksDuplicateFile(const std::string& path) {
    return calls_.askReplaceExistingFile(foundation::lastPathComponent(path)) == 0 ? 0 : 1;
}

engine::OutputResult BatchPrint::unitOutputs(engine::OutputKind kind, const std::string& path) {
    engine::OutputResult result = host_.output(outputRequest(kind, path));
    // The folder is resolved once for the whole run; one that went away since
    // is named as such rather than by the host's bare error number. Looked at
    // only after a failure, so a run that goes well pays nothing for it.
    std::error_code ec;
    if (!result.ok() && !path.empty() && read_.destinationFolder &&
        !std::filesystem::is_directory(*read_.destinationFolder, ec))
        result.message = "Destination folder not found.";
    return result;
}

void BatchPrint::unitStopsRun() { run_->cancel(); }

bool BatchPrint::unitStopRequested() { return run_->canceled(); }

engine::PageSelection BatchPrint::pageSelection() {
    using Kind = engine::PageSelection::Kind;
    engine::PageSelection pages;
    const int pageCount = host_.pageCount();
    pages.kind = Kind::all;
    pages.first = 1;
    pages.last = pageCount;
    if (read_.pageSelection == 2 && read_.pageRangeText) {
        const engine::PageRangeResult result = pageRangePageIndexes7(*read_.pageRangeText, calls_.layoutPageNames());
        if (result.error) {
            pageRangeError_ = result.message;
            log_.setLastEntryStatus(status7::kMessage, result.message);
            return pages;
        }
        if (result.pages.empty()) return engine::PageSelection{};
        pages.kind = Kind::list;
        for (const int page : result.pages)
            if (page >= 1 && page <= pageCount) pages.pages.push_back(static_cast<std::uint16_t>(page));
        return pages;
    }
    if (read_.pageSelection == 1) {
        // A range past the layout's last page outputs the whole layout.
        const auto span = validPageSpan(read_.pageSelection, read_.firstPage, read_.lastPage, pageCount);
        if (span) {
            pages.kind = Kind::interval;
            pages.first = span->first;
            pages.last = span->last;
        }
    }
    return pages;
}

engine::OutputRequest BatchPrint::outputRequest(engine::OutputKind kind, const std::string& path) {
    engine::OutputRequest request;
    request.kind = kind;
    request.pages = pageSelection();
    if (kind == engine::OutputKind::print && read_.copies >= 2) request.copies = read_.copies;
    request.styleName = kind == engine::OutputKind::print        ? read_.printStyle
                        : kind == engine::OutputKind::postScript ? read_.postScriptStyle
                                                                 : read_.pdfStyle;
    request.path = path;
    if (read_.outputKind == kOutputRenamedPrint || read_.outputKind == kOutputRenamedFile)
        request.jobName = renamedName();
    if (read_.slug) {
        engine::CustomSlug slug = *read_.slug;
        slug.projectName = host_.projectName(batch_.project).value_or("");
        slug.layoutName = host_.currentLayoutName().value_or("");
        if (read_.renameOn) slug.names.renamed = renamedName();
        if (read_.saveOn) slug.names.saved = savedName();
        request.customSlug = std::move(slug);
    }
    request.suppressWarnings = read_.suppressHostWarnings;
    return request;
}

}  // namespace xtension7
