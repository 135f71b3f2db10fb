#include "xtension7/BatchPrint.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "carbon/Files.h"
#include "engine/run/DuplicateFileRule.h"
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

constexpr int kOutputPrint = 0;
constexpr int kOutputFile = 1;
constexpr int kOutputRenamedPrint = 2;
constexpr int kOutputRenamedFile = 3;

}  // namespace

std::optional<std::string> pathOfFileSpec(const carbon::FSSpec& spec) {
    carbon::FSRef ref;
    if (carbon::FSpMakeFSRef(spec, &ref) != carbon::noErr) return std::nullopt;
    std::string path;
    if (carbon::FSRefMakePath(ref, &path) != carbon::noErr) return std::nullopt;
    return path;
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

// ---- the run ----------------------------------------------------------------

void BatchPrint::refreshOutputBatch() {
    batch_.document = host_.currentDocument();
    batch_.window = host_.documentWindow(batch_.document);
    batch_.project = host_.currentProject();
    batch_.layoutCount = host_.layoutCount(batch_.project).value_or(0);
}

void BatchPrint::PrintLoop() {
    const bool simulation = G_ISSIMULATIONMODE();
    const bool listFlags = settings_.generation().listEntryHasFlags;
    if (listFlags) {
        for (std::size_t i = 0; i < settings_.documentCount(); ++i) {
            if (auto entry = settings_.document(i)) {
                entry->processed = false;
                settings_.setDocument(i, *entry);
            }
        }
    }
    InitializeSerialNumbersForSession(&G_SERIALNUMBERS());
    refreshOutputBatch();

    const int count = static_cast<int>(settings_.documentCount());
    const bool documentOpen = batch_.document != engine::kNoDocument;
    const int first = documentOpen && settings_.flag("frontDocumentFirst") ? -1 : 0;
    const int total = count - first;
    log_.begin(simulation);
    calls_.beginPrintLog();
    G_FILESEQUENCE() = 0;

    // The window of a document this loop opened and has not closed yet.
    std::optional<engine::WindowId> openedWindow;
    bool stop = false;
    int running = 1;
    for (int index = first; index < count && !stop; ++index, ++running) {
        const bool listed = index >= 0;
        std::string path;
        std::string name;
        if (!listed) {
            log_.addDocumentEntry(host_.projectName(host_.currentProject()).value_or(""), total, running);
        } else {
            const auto entry = settings_.document(static_cast<std::size_t>(index));
            if (entry) {
                path = pathOfFileSpec(entry->spec).value_or("");
                // The file's own name: an FSSpec shortens a long name,
                // or one Mac Roman cannot hold, to carry the file's id.
                name = path.empty() ? entry->spec.name.utf8()
                                    : foundation::hfsNameFromPosixName(foundation::lastPathComponent(path));
            }
            log_.addDocumentEntry(name, total, running);
            if (calls_.canceledByUser()) {
                log_.setLastEntryStatus(status7::kStopped);
                break;
            }
            const auto open = path.empty() ? std::nullopt : IsDocumentOpen(path);
            if (open) {
                host_.makeDocumentCurrent(*open);
            } else {
                log_.setLastEntryStatus(status7::kOpening);
                const long opened = HandleOpeningOfFile(path);
                if (opened != 0) {
                    log_.setLastEntryStatus(opened);
                    continue;
                }
            }
            refreshOutputBatch();
            if (!open) openedWindow = batch_.window;
        }
        refreshOutputBatch();
        host_.makeDocumentCurrent(batch_.document);

        if (settings_.flag("everyLayout")) {
            for (int layout = 0; layout < batch_.layoutCount; ++layout) {
                if (calls_.canceledByUser()) {
                    // A layout already output keeps its status: the stop
                    // gets a row of its own.
                    if (layout > 0 && host_.makeLayoutCurrent(batch_.project, layout) == 0)
                        log_.addLayoutEntry(host_.currentLayoutName().value_or(""));
                    log_.setLastEntryStatus(status7::kStopped);
                    stop = true;
                    break;
                }
                host_.makeLayoutCurrent(batch_.project, layout);
                if (!outputLayout(listed, path, name)) {
                    stop = true;
                    break;
                }
            }
        } else {
            stop = !outputLayout(listed, path, name);
        }

        if (openedWindow) {
            host_.closeWindow(*openedWindow);
            openedWindow.reset();
            batch_.window = engine::kNoWindow;
            if (listed && listFlags && settings_.flag("removeProcessedDocuments") && log_.lastCode() == status7::kOK) {
                if (auto entry = settings_.document(static_cast<std::size_t>(index))) {
                    entry->processed = true;
                    settings_.setDocument(static_cast<std::size_t>(index), *entry);
                }
            }
        }
    }

    if (openedWindow) host_.closeWindow(*openedWindow);
    log_.end();
    SaveSerialNumbersForNextSession();
    if (!simulation && listFlags && settings_.flag("removeProcessedDocuments")) RemoveMarkedSuccessfulFilesFromList();
    host_.setArrowCursor();
}

bool BatchPrint::outputLayout(bool listed, const std::string& listedPath, const std::string& listedName) {
    const long status = HandleDocumentPrint();
    log_.setLastEntryStatus(status, given_);
    if (listed && (status == status7::kSkipped || status == status7::kStopped))
        log_.addSkippedFile(listedPath, listedName);
    if (status == status7::kStopped) return false;
    IncreaseSerialNumbers(&G_SERIALNUMBERS());
    return true;
}

long BatchPrint::HandleDocumentPrint() {
    ++G_FILESEQUENCE();
    log_.addLayoutEntry(host_.currentLayoutName().value_or(""));
    given_.clear();
    pageRangeError_.clear();
    if (!calls_.isPrintLayout()) return status7::kWebLayout;
    if (settings_.flag("preflightOn")) {
        const long preflight = calls_.preflight();
        if (preflight == status7::kSkipped || preflight == status7::kStopped) return preflight;
    }
    switch (settings_.number("outputKind")) {
        case kOutputPrint:
        case kOutputRenamedPrint: return PrintDocument();
        case kOutputFile:
        case kOutputRenamedFile: return PrintDocumentToFile();
        default: return status7::kOK;
    }
}

long BatchPrint::finalStatus(const engine::OutputResult& result) {
    if (!result.ok()) {
        given_ = result.message.empty()
                     ? "The host could not output the layout (error " + std::to_string(result.error) + ")."
                     : result.message;
        return status7::kFailed;
    }
    if (!pageRangeError_.empty()) {
        // All pages went out because the page range could not be read: the
        // row says so instead of a bare "OK".
        given_ = "OK, all pages output: " + pageRangeError_;
        return status7::kMessage;
    }
    return status7::kOK;
}

long BatchPrint::PrintDocument() {
    std::string jobName;
    if (settings_.number("outputKind") == kOutputRenamedPrint) {
        jobName = calls_.renamedFileName();
    } else {
        const std::string project = host_.projectName(batch_.project).value_or("");
        jobName = host_.isSingleLayoutProject(batch_.project) ? project
                                                              : project + ":" + host_.currentLayoutName().value_or("");
    }
    log_.addOutputFileEntry(jobName);
    log_.setLastEntryStatus(status7::kPrinting);
    if (G_ISSIMULATIONMODE()) return status7::kOK;
    return finalStatus(host_.output(outputRequest(false, std::nullopt)));
}

long BatchPrint::PrintDocumentToFile() {
    log_.addOutputFileEntry(calls_.printToFileFileName());
    std::optional<std::string> path;
    if (!G_ISSIMULATIONMODE()) {
        // The folder is resolved once: each resolution asks the file system
        // about it again.
        const std::optional<std::string> folder =
            settings_.flag("saveFolderChosen") ? pathOfFileSpec(settings_.fileSpec("saveFolder")) : std::nullopt;
        if (!folder) {
            given_ = "Destination folder not found.";
            return status7::kFailed;
        }
        path = CreatePrintToFilePOSIXPath(*folder);
        if (!path) {
            given_ = "The output file's name cannot be used.";
            return status7::kFailed;
        }
        const int rule = CheckFileExistance(*path);
        if (rule == 1) return status7::kFileExists;
        if (rule != 0) return status7::kFailed;
    }
    log_.setLastEntryStatus(status7::kSaving);
    if (G_ISSIMULATIONMODE()) return status7::kOK;
    return finalStatus(host_.output(outputRequest(true, path)));
}

std::optional<std::string> BatchPrint::CreatePrintToFilePOSIXPath(const std::string& folder) {
    return outputFilePath7(folder, foundation::macRomanFromUtf8(calls_.printToFileFileName()));
}

bool BatchPrint::isDocumentBeingOutput(const std::string& path) {
    std::optional<std::string> documentPath;
    if (host_.currentDocumentFile(documentPath) != 0 || !documentPath) return false;
    return samePath(*documentPath, path);
}

int BatchPrint::CheckFileExistance(const std::string& path) {
    if (!engine::outputFileExists(path)) return 0;
    const long rule = settings_.number("existingFileRule");
    if (rule != 1 && isDocumentBeingOutput(path)) {
        // Whatever the rule, the document being output is never deleted or
        // written over.
        given_ = "The output file would replace the document being output.";
        return 2;
    }
    if (rule == 0) {
        // A host document is replaced only when the user says so, where the
        // generation asks.
        const auto file = host_.hostFile(path);
        if (file && file->kind() == engine::HostFileKind::document) {
            if (const auto answer = calls_.askReplaceHostDocument(foundation::lastPathComponent(path));
                answer && *answer != 0)
                return 1;
        }
    }
    const auto action = engine::applyDuplicateFileRule(
        path, rule,
        [this](const std::string& target) {
            // Replace or Skip; the alert has no way to stop the run.
            return calls_.askReplaceExistingFile(foundation::lastPathComponent(target)) == 0 ? 0 : 1;
        },
        [] { return false; });
    switch (action) {
        case engine::DuplicateFileAction::write: return 0;
        case engine::DuplicateFileAction::keepExisting:
        case engine::DuplicateFileAction::stopRun: return 1;
        case engine::DuplicateFileAction::failed: break;
    }
    given_ = "The existing file could not be replaced.";
    return 2;
}

long BatchPrint::HandleOpeningOfFile(const std::string& path) {
    if (path.empty()) return status7::kOpenFailed;
    const auto file = host_.hostFile(path);
    if (!file || !file->exists()) return status7::kOpenFailed;
    switch (file->kind()) {
        case engine::HostFileKind::library: return status7::kLibrary;
        case engine::HostFileKind::book: return status7::kBook;
        case engine::HostFileKind::document: break;
        default: return status7::kNotHostDocument;
    }
    const auto options = settings_.flag("suppressHostWarnings") ? engine::OpenOptions::forOutputWithoutWarnings
                                                                : engine::OpenOptions::forOutput;
    return file->open(options) == 0 ? status7::kOK : status7::kOpenFailed;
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

void BatchPrint::RemoveMarkedSuccessfulFilesFromList() {
    mylib::DocumentList list = settings_.documents();
    for (std::size_t i = list.count(); i-- > 0;) {
        const auto entry = list.entry(i);
        if (entry && entry->processed) list.remove(i);
    }
    SaveUserPreferences();
}

engine::PageSelection BatchPrint::pageSelection() {
    using Kind = engine::PageSelection::Kind;
    engine::PageSelection pages;
    const int pageCount = host_.pageCount();
    pages.kind = Kind::all;
    pages.first = 1;
    pages.last = pageCount;
    const std::int32_t selection = settings_.number("pageSelection");
    if (selection == 2 && settings_.generation().hasPageRangeText) {
        const engine::LayoutPageNames names = calls_.layoutPageNames();
        const auto text = G_PAGERANGESTRING();
        const engine::PageRangeResult result = pageRangePageIndexes7(text.value_or(""), names);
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
    if (selection == 1) {
        // A range past the layout's last page outputs the whole layout.
        const auto span =
            validPageSpan(selection, settings_.number("firstPage"), settings_.number("lastPage"), pageCount);
        if (span) {
            pages.kind = Kind::interval;
            pages.first = span->first;
            pages.last = span->last;
        }
    }
    return pages;
}

std::optional<engine::CustomSlug> BatchPrint::slug() {
    if (!settings_.flag("slugOn")) return std::nullopt;
    engine::SlugNames names;
    if (settings_.flag("renameOn")) names.renamed = calls_.renamedFileName();
    if (settings_.flag("saveOn")) names.saved = calls_.printToFileFileName();
    return customSlugOf(settings_, host_.projectName(batch_.project).value_or(""),
                        host_.currentLayoutName().value_or(""), names);
}

engine::OutputRequest BatchPrint::outputRequest(bool toFile, const std::optional<std::string>& path) {
    engine::OutputRequest request;
    const bool postScript = settings_.number("saveFileFormat") == 0;
    request.kind =
        !toFile ? engine::OutputKind::print : (postScript ? engine::OutputKind::postScript : engine::OutputKind::pdf);
    request.pages = pageSelection();
    if (!toFile) {
        const int copies = foundation::FixedToInt(numberOr(settings_, "copies", foundation::kFixedOne));
        if (copies >= 2) request.copies = copies;
    }
    request.styleName = utf8Text(settings_, !toFile      ? "printStyleName"
                                            : postScript ? "saveStyleNamePostScript"
                                                         : "saveStyleNamePDF");
    if (path) request.path = *path;
    const std::int32_t kind = settings_.number("outputKind");
    if (kind == kOutputRenamedPrint || kind == kOutputRenamedFile) request.jobName = calls_.renamedFileName();
    request.customSlug = slug();
    request.suppressWarnings = settings_.flag("suppressHostWarnings");
    return request;
}

}  // namespace xtension7
