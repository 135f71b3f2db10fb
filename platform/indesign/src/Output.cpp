// The dictionary's output calls: print (to a printer's spool or a
// PostScript file), PDF and IDML export, and packaging. Sheets are drawn by
// platform/render as the other host's are.

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "PageRange.h"
#include "State.h"
#include "foundation/FileIO.h"
#include "foundation/Path.h"
#include "indesign/ScriptingDictionary.h"
#include "render/Output.h"
#include "render/Spool.h"
#include "render/ZipPackage.h"

namespace indesign {

using detail::fail;
using detail::state;

namespace {

namespace fs = std::filesystem;

// The refusal text in printDocument spells out 9999 by hand, so the two have to change together.
constexpr int kMaxCopies = 9999;

// Turns the page-range text into sheets in the order the range gives them, so "3,1" yields the
// third page and then the first, and a page named twice yields two sheets. A range that
// selectPages refuses throws here, before the print and PDF calls have written anything.
std::vector<render::Page> sheets(const detail::OpenDocument& open, const std::string& range) {
    std::vector<std::string> names;
    for (const auto& page : open.document.pages) names.push_back(page.name);
    const auto selected = detail::selectPages(range, names);
    if (!selected)
        fail(kErrorInvalidParameter,
             "Invalid value for set property 'page range'. \"" + range + "\" names pages this document lacks.");
    std::vector<render::Page> out;
    out.reserve(selected->size());
    for (const int index : *selected) {
        const DocumentPage& page = open.document.pages[static_cast<std::size_t>(index)];
        render::Page sheet;
        sheet.name = page.name;
        sheet.widthPt = page.width;
        sheet.heightPt = page.height;
        for (const auto& t : page.texts) sheet.texts.push_back({t.text, t.x, t.y, t.size});
        // Slugs are keyed by page number counted from 1, while selectPages gives indexes counted
        // from 0: index 0 looks up slug 1.
        if (const auto slug = open.slugs.find(index + 1); slug != open.slugs.end()) sheet.slugText = slug->second.text;
        out.push_back(std::move(sheet));
    }
    return out;
}

// Reads the front running copy without checking that there is one, so call it only after
// requireResponsive has passed.
render::JobInfo jobInfo(const detail::OpenDocument& open, const std::string& preset, int scalePercent = 100) {
    const auto& copy = state().copies.front();
    render::JobInfo job;
    job.title = open.document.name;
    job.creator = copy.name + " " + copy.version;
    job.outputStyle = preset;
    // Dividing by 100.0 rather than 100 keeps the fraction: 85 percent becomes 0.85, where integer
    // division would give 0.
    job.scale = scalePercent / 100.0;
    return job;
}

void requireTarget(const std::string& path) {
    if (path.empty() || path.front() != '/')
        fail(kErrorInvalidParameter, "Invalid value for parameter 'to'. \"" + path + "\" is not a full path.");
}

// Does not return: fail throws a ScriptError. Callers rely on that and carry on below as if the
// write had succeeded.
void writeFailed(const std::string& what, const std::string& reason) {
    fail(kErrorCannotWriteFile, "Cannot write " + what + ": " + reason);
}

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // The cast matters for text beyond ASCII: where char is signed, UTF-8 bytes from 0x80
            // up are negative and would count as control characters. A control character other
            // than newline or tab becomes a space, so "a", 0x01, "b" comes out as "a b".
            default: out += static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t' ? ' ' : c;
        }
    }
    return out;
}

// Builds the package in memory: the mimetype, the container file that points to designmap.xml, the
// design map, then one spread file per page. The path in each idPkg:Spread element has to match
// the name of the entry pushed for that page, as with Spreads/Spread_1.xml for the first.
std::vector<render::ZipEntry> idmlEntries(const detail::OpenDocument& open) {
    const auto& pages = open.document.pages;
    std::vector<render::ZipEntry> entries;
    entries.push_back({"mimetype", "application/vnd.adobe.indesign-idml-package"});
    entries.push_back({"META-INF/container.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<container xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" version=\"1.0\">\n"
                       "  <rootfiles><rootfile full-path=\"designmap.xml\" media-type=\"text/xml\"/></rootfiles>\n"
                       "</container>\n"});
    std::string map =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Document xmlns:idPkg=\"http://ns.adobe.com/AdobeInDesign/idml/1.0/packaging\" "
        "DOMVersion=\"11.0\" Self=\"d\" Name=\"" +
        xmlEscaped(open.document.name) + "\">\n";
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const std::string n = std::to_string(k + 1);
        map += "  <idPkg:Spread src=\"Spreads/Spread_" + n + ".xml\"/>\n";
        std::string spread =
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
            "<idPkg:Spread xmlns:idPkg=\"http://ns.adobe.com/AdobeInDesign/idml/1.0/packaging\" "
            "DOMVersion=\"11.0\">\n  <Spread Self=\"s" +
            n + "\" PageCount=\"1\">\n";
        spread += "    <Page Self=\"p" + n + "\" Name=\"" + xmlEscaped(pages[k].name) + "\" GeometricBounds=\"0 0 " +
                  std::to_string(pages[k].height) + " " + std::to_string(pages[k].width) + "\"/>\n";
        for (const auto& t : pages[k].texts)
            spread += "    <TextFrame><Content>" + xmlEscaped(t.text) + "</Content></TextFrame>\n";
        spread += "  </Spread>\n</idPkg:Spread>\n";
        entries.push_back({"Spreads/Spread_" + n + ".xml", std::move(spread)});
    }
    map += "</Document>\n";
    // The map is complete only after the loop has listed the last spread, yet it belongs ahead of
    // the spreads. Position 2 puts it right after mimetype and container.xml and keeps mimetype
    // the first entry, where package readers look for it.
    entries.insert(entries.begin() + 2, {"designmap.xml", std::move(map)});
    return entries;
}

// A name in the package's Links folder that no other link took: "a.jpg",
// then "a 2.jpg", ...
std::string packagedLinkName(const std::string& name, std::map<std::string, std::string>& taken,
                             const std::string& source) {
    // With /x/a.jpg, /y/a.jpg and /z/a.jpg in turn, the first takes "a.jpg", the second finds that
    // taken and gets "a 2.jpg", and the third passes both and gets "a 3.jpg".
    std::string candidate = name;
    for (int n = 2;; ++n) {
        const auto it = taken.find(candidate);
        if (it == taken.end()) {
            taken[candidate] = source;
            return candidate;
        }
        // The same source file placed twice gets the name it already has, so both links point to
        // one copy.
        if (it->second == source) return candidate;
        const std::string ext = foundation::pathExtension(name);
        // Built from the original name and not from the last candidate, which would pile up
        // numbers as in "a 2 3.jpg".
        candidate = foundation::withoutPathExtension(name) + " " + std::to_string(n) + (ext.empty() ? "" : "." + ext);
    }
}

}  // namespace

void printDocument(DocumentId document, const PrintOptions& options) {
    detail::requireResponsive();
    const detail::OpenDocument& open = detail::openDocument(document);
    const PrinterPreset preset = printerPreset(options.printerPreset);
    if (options.copies < 1 || options.copies > kMaxCopies)
        fail(kErrorInvalidParameter, "Invalid value for set property 'copies'. Expected 1 to 9999, but received " +
                                         std::to_string(options.copies) + ".");
    const auto pages = sheets(open, options.pageRange);
    const render::JobInfo job = jobInfo(open, preset.name, preset.scalePercent);
    std::string error;
    // A file given in the options wins over the preset's printer: the job goes to that file and
    // the spool is not touched.
    if (!options.postScriptFile.empty()) {
        requireTarget(options.postScriptFile);
        if (!render::writePostScript(options.postScriptFile, job, pages, &error))
            writeFailed("the PostScript file", error);
        return;
    }
    // Reached only when no file was given, so a preset that prints to a file has nowhere to print.
    if (preset.printsToPostScriptFile)
        fail(kErrorInvalidParameter,
             "The printer preset \"" + preset.name + "\" prints to a PostScript file, and no file was given.");
    const auto& printers = state().printers;
    // The preset only names a printer; the list in the state decides whether it exists. Checking
    // here keeps a spool folder from being made for an unknown one.
    if (std::find(printers.begin(), printers.end(), preset.printer) == printers.end())
        fail(kErrorInvalidParameter, "The printer \"" + preset.printer + "\" is not available.");
    const std::string folder = render::printerSpoolFolder(preset.printer);
    std::error_code ec;
    fs::create_directories(folder, ec);
    render::SpoolRecord record;
    record.jobName = open.document.name;
    record.copies = options.copies;
    record.outputStyle = preset.name;
    record.printerName = preset.printer;
    if (!render::spoolPrintJob(folder, record, job, pages, &error, nullptr)) writeFailed("the print job", error);
}

void exportPdf(DocumentId document, const std::string& path, const PdfExportOptions& options) {
    detail::requireResponsive();
    const detail::OpenDocument& open = detail::openDocument(document);
    const PdfExportPreset preset = pdfExportPreset(options.pdfExportPreset);
    // The range is checked before the target path, so when both are bad the caller hears about the
    // range.
    const auto pages = sheets(open, options.pageRange);
    requireTarget(path);
    std::string error;
    if (!render::writePdf(path, jobInfo(open, preset.name), pages, &error)) writeFailed("the PDF file", error);
}

void exportIdml(DocumentId document, const std::string& path) {
    detail::requireResponsive();
    const detail::OpenDocument& open = detail::openDocument(document);
    requireTarget(path);
    std::string error;
    if (!render::writeZipPackage(path, idmlEntries(open), &error)) writeFailed("the IDML file", error);
}

// Copies the linked files into a Links folder and then writes the document's own file, with its
// link paths changed, next to it. The document is read again from disk and edited as JSON, so what
// the open document holds beyond its link paths does not reach the package.
void packageDocument(DocumentId document, const std::string& folder) {
    detail::requireResponsive();
    const detail::OpenDocument& open = detail::openDocument(document);
    const Document& doc = open.document;
    if (doc.path.empty())
        fail(kErrorCannotWriteFile,
             "The document \"" + doc.name + "\" has never been saved, so it cannot be packaged.");
    std::error_code ec;
    if (folder.empty() || folder.front() != '/' || !fs::is_directory(folder, ec))
        fail(kErrorFileNotFound, "The folder \"" + folder + "\" wasn't found.");
    std::string error;
    const auto bytes = foundation::readWholeFile(doc.path, 64u << 20, &error);
    // With exceptions turned off, a parse error gives a discarded value, the same value used when
    // the file could not be read. The one is_object test below then catches both, as well as valid
    // JSON that is no object.
    nlohmann::json file = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false)
                                : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!file.is_object()) writeFailed("the package", "the document's file \"" + doc.path + "\" cannot be read again");

    // Links are copied first: a package whose document points into a
    // Links folder that is not complete would be worse than none.
    const std::string linksFolder = foundation::joinPath(folder, "Links");
    std::map<std::string, std::string> taken;
    // Points into the parsed file, so paths set through it appear in the text written at the end.
    // It stays null when the file has no links array, and the links are then copied without any
    // path being changed.
    nlohmann::json* fileLinks = file.contains("links") && file["links"].is_array() ? &file["links"] : nullptr;
    for (std::size_t k = 0; k < doc.links.size(); ++k) {
        const DocumentLink& link = doc.links[k];
        // A link whose file is not there keeps its old path and does not stop the packaging.
        std::string written = link.path;
        if (fs::is_regular_file(link.path, ec)) {
            const std::string name = packagedLinkName(foundation::lastPathComponent(link.path), taken, link.path);
            // Made inside the loop, so a document with no link to copy gets no Links folder.
            fs::create_directories(linksFolder, ec);
            fs::copy_file(link.path, foundation::joinPath(linksFolder, name), fs::copy_options::overwrite_existing, ec);
            // This is the result of the copy, which replaced the one from making the folder. A
            // folder that could not be made still ends here, because the copy into it fails.
            if (ec) writeFailed("the link \"" + link.name + "\"", ec.message());
            written = "Links/" + name;
        }
        // Links are matched by position: entry k in the file has to be link k of the open
        // document. The size and object tests skip entries that have no partner or cannot take a
        // "path" key.
        if (fileLinks && k < fileLinks->size() && (*fileLinks)[k].is_object()) (*fileLinks)[k]["path"] = written;
    }
    // InDesign names a document after its file: the copy carries no name of
    // its own, so a package renamed on disk opens under its new name.
    file.erase("name");
    if (!foundation::writeFileAtomically(foundation::joinPath(folder, doc.name), file.dump(2) + "\n", &error))
        writeFailed("the packaged document", error);
}

}  // namespace indesign
