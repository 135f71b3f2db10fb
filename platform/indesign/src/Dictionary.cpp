// The dictionary's application, document and item calls (output is in
// Output.cpp).

#include <algorithm>
#include <filesystem>

#include "State.h"
#include "foundation/Path.h"
#include "indesign/ScriptingDictionary.h"

namespace indesign {

using detail::fail;
using detail::openDocument;
using detail::requireResponsive;
using detail::requireRunning;
using detail::state;

ScriptError::ScriptError(int number, const std::string& message) : std::runtime_error(message), number_(number) {}
ScriptError::~ScriptError() = default;

ScriptFailure::ScriptFailure(const std::string& message) : std::runtime_error(message) {}
ScriptFailure::~ScriptFailure() = default;

// Logs the call before it looks for a planned failure, so a call that ends in a throw still shows
// up in calls. A name with no entry in failures returns normally.
void beginHandler(const std::string& handlerName, int first, int second) {
    detail::State& s = state();
    s.calls.push_back({handlerName, first, second});
    const auto it = s.failures.find(handlerName);
    if (it == s.failures.end()) return;
    // The copy has to be taken before the next line: erase(it) may destroy the entry, and the
    // switch still reads its kind, code and message.
    const detail::HandlerFailure failure = it->second;
    // A positive times counts down. With 2, the first call leaves 1, the second reaches 0 and
    // removes the entry, and a third call passes. A times of 0 or less is not counted, so that
    // failure stays in place.
    if (it->second.times > 0 && --it->second.times == 0) s.failures.erase(it);
    switch (failure.kind) {
        case scenario::FailureKind::error: throw ScriptError(failure.code, failure.message);
        case scenario::FailureKind::scriptError: throw ScriptFailure(failure.message);
        case scenario::FailureKind::quit:
            // Runs before the throw, so a caller that catches the error finds the quit already
            // carried out.
            scenario::quit();
            throw ScriptError(kErrorConnectionInvalid,
                              failure.message.empty() ? "Connection is invalid." : failure.message);
    }
}

std::string version() {
    requireRunning();
    // front() is undefined on an empty list, so copies must hold an entry whenever
    // requireRunning() returns.
    return state().copies.front().version;
}

bool modalState() {
    // Asks for less than the calls below: requireResponsive() also refuses while a dialog is up,
    // which is the very state this call has to report.
    requireRunning();
    return state().modal;
}

UserInteractionLevel userInteractionLevel() {
    requireResponsive();
    return state().interaction;
}

void setUserInteractionLevel(UserInteractionLevel level) {
    requireResponsive();
    state().interaction = level;
}

int documentCount() {
    requireResponsive();
    return static_cast<int>(state().documents.size());
}

std::vector<DocumentId> documents() {
    requireResponsive();
    std::vector<DocumentId> ids;
    // Keeps the order of state().documents, so the first id is the one activeDocument() returns.
    for (const auto& d : state().documents) ids.push_back(d.id);
    return ids;
}

std::optional<DocumentId> activeDocument() {
    requireResponsive();
    if (state().documents.empty()) return std::nullopt;
    // The front of the list counts as the active document. Closing it makes the next one active
    // with no further step.
    return state().documents.front().id;
}

std::vector<std::string> pdfExportPresetNames() {
    requireResponsive();
    std::vector<std::string> names;
    for (const auto& p : state().pdfPresets) names.push_back(p.name);
    return names;
}

std::vector<std::string> printerPresetNames() {
    requireResponsive();
    std::vector<std::string> names;
    for (const auto& p : state().printerPresets) names.push_back(p.name);
    return names;
}

PrinterPreset printerPreset(const std::string& name) {
    requireResponsive();
    for (const auto& p : state().printerPresets)
        if (p.name == name) return detail::resolved(p);
    // Nothing is returned on this path, so it relies on fail() not returning. The loop above takes
    // the first exact match if two presets share a name.
    fail(kErrorInvalidParameter, "Invalid value for parameter 'using'. There is no printer preset \"" + name + "\".");
}

PrinterPreset printerPresetAt(int index) {
    requireResponsive();
    const auto& presets = state().printerPresets;
    // The index counts from 0: with 3 presets, 0 to 2 pass and 3 is refused.
    if (index < 0 || static_cast<std::size_t>(index) >= presets.size())
        fail(kErrorInvalidParameter,
             "Invalid value for parameter 'index'. There is no printer preset " + std::to_string(index) + ".");
    return detail::resolved(presets[static_cast<std::size_t>(index)]);
}

PdfExportPreset pdfExportPreset(const std::string& name) {
    requireResponsive();
    for (const auto& p : state().pdfPresets)
        if (p.name == name) return p;
    fail(kErrorInvalidParameter,
         "Invalid value for parameter 'using'. There is no PDF export preset \"" + name + "\".");
}

DocumentId openDocument(const std::string& path, bool) {
    requireResponsive();
    return detail::openDocumentFile(path).id;
}

void closeDocument(DocumentId document) {
    requireResponsive();
    // Called just for its check. An unknown id would otherwise make the erase below a silent
    // no-op. The reference it returns is dropped, since the erase invalidates it.
    openDocument(document);
    std::erase_if(state().documents, [&](const detail::OpenDocument& d) { return d.id == document; });
}

DocumentProperties documentProperties(DocumentId document) {
    requireResponsive();
    const auto& open = openDocument(document);
    DocumentProperties p{};
    p.id = open.id;
    p.name = open.document.name;
    p.filePath = open.document.path;
    // An empty path is what marks a document as unsaved, as with one built by newDocument(). The
    // HFS path then stays empty too, and it is also empty when the POSIX path cannot be converted.
    p.saved = !open.document.path.empty();
    p.hfsPath = p.saved ? foundation::hfsPathFromPosixPath(open.document.path).value_or("") : "";
    p.pageCount = static_cast<int>(open.document.pages.size());
    return p;
}

std::vector<std::string> pageNames(DocumentId document) {
    requireResponsive();
    std::vector<std::string> names;
    for (const auto& page : openDocument(document).document.pages) names.push_back(page.name);
    return names;
}

std::string pageName(DocumentId document, int absolutePageNumber) {
    requireResponsive();
    const auto& pages = openDocument(document).document.pages;
    // Page numbers count from 1 while the vector counts from 0: in a 5-page document page 3 reads
    // pages[2], and 0 and 6 are refused.
    if (absolutePageNumber < 1 || static_cast<std::size_t>(absolutePageNumber) > pages.size())
        fail(kErrorInvalidParameter, "Invalid value for parameter 'page'. Expected 1 to " +
                                         std::to_string(pages.size()) + ", but received " +
                                         std::to_string(absolutePageNumber) + ".");
    return pages[static_cast<std::size_t>(absolutePageNumber - 1)].name;
}

std::vector<FontInfo> fonts(DocumentId document) {
    requireResponsive();
    // Returned by value, so the caller keeps a snapshot that later changes to the document do not
    // reach.
    return openDocument(document).document.fonts;
}

std::vector<TextFrameInfo> textFrames(DocumentId document) {
    requireResponsive();
    return openDocument(document).document.textFrames;
}

std::vector<LinkInfo> links(DocumentId document) {
    requireResponsive();
    std::vector<LinkInfo> out;
    // The order is kept, so a position in this result is the linkIndex that updateLink() expects.
    for (const auto& l : openDocument(document).document.links)
        out.push_back({l.name, l.path, l.status, l.page, l.effectivePpi, l.colorSpace, l.nonprinting});
    return out;
}

void updateLink(DocumentId document, int linkIndex) {
    requireResponsive();
    auto& links = openDocument(document).document.links;
    if (linkIndex < 0 || static_cast<std::size_t>(linkIndex) >= links.size())
        fail(kErrorInvalidParameter,
             "Invalid value for parameter 'link'. There is no link " + std::to_string(linkIndex) + ".");
    DocumentLink& link = links[static_cast<std::size_t>(linkIndex)];
    // A missing link is refused and keeps its status. A modified one becomes normal, and one that
    // is already normal stays so.
    if (link.status == LinkStatus::missing) fail(kErrorFileNotFound, "The link \"" + link.name + "\" is missing.");
    link.status = LinkStatus::normal;
}

void placeSlugText(DocumentId document, int absolutePageNumber, const std::string& text, int position) {
    pageName(document, absolutePageNumber);  // the checks: running, no dialog, document and page exist
    // One slug per page: a second call for the same page replaces both text and position.
    openDocument(document).slugs[absolutePageNumber] = {text, position};
}

void removeSlugTexts(DocumentId document) {
    requireResponsive();
    openDocument(document).slugs.clear();
}

std::string slugText(DocumentId document, int absolutePageNumber) {
    pageName(document, absolutePageNumber);
    const auto& slugs = openDocument(document).slugs;
    const auto it = slugs.find(absolutePageNumber);
    // A page without a slug gives an empty string, the same answer as a slug with empty text. A
    // page that does not exist has already failed in pageName().
    return it == slugs.end() ? std::string() : it->second.text;
}

}  // namespace indesign
