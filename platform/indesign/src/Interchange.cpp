// The interchange export: the open document as one XML file, the form older
// InDesign versions exchange documents in. It holds what the document model
// holds, as the document is open now: its sections, fonts, and per spread
// one page with its name and bounds, the lines of text drawn on it, the
// slug text a script placed there, its text frames and its placed
// pictures; text frames and pictures on the pasteboard come after the
// spreads.
//
// Every text in the document came from a file the user gave InDesign, so
// the writer makes each one a well-formed XML text: markup characters and,
// inside attributes, line breaks and tabs as character references, and
// anything XML 1.0 cannot carry (control characters, noncharacters,
// broken UTF-8) as U+FFFD.

#include <cstdint>
#include <sstream>
#include <string>

#include "State.h"
#include "foundation/FileIO.h"
#include "indesign/ScriptingDictionary.h"

namespace indesign {

using detail::fail;

namespace {

// The code point at `i` and its length in bytes; 0xFFFD and 1 for a byte
// that starts no well-formed UTF-8 sequence.
std::pair<std::uint32_t, std::size_t> codePointAt(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    std::uint32_t value = 0;
    std::uint32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07u, least = 0x10000;
    } else {
        return {0xFFFD, 1};
    }
    if (i + length > s.size()) return {0xFFFD, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {0xFFFD, 1};
        value = (value << 6) | (byte(i + k) & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {0xFFFD, 1};
    return {value, length};
}

bool xmlCanCarry(std::uint32_t c) {
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
    return c != 0xFFFE && c != 0xFFFF;
}

// `text` escaped for an element's content (attribute = false) or an
// attribute value between double quotes.
std::string xml(const std::string& text, bool attribute = true) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, length] = codePointAt(text, i);
        if (!xmlCanCarry(c) || (c == 0xFFFD && length == 1)) {
            out += "\xEF\xBF\xBD";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"' && attribute) {
            out += "&quot;";
        } else if (c == '\r' || (attribute && (c == '\n' || c == '\t'))) {
            // A parser would read them as spaces (or drop a CR) otherwise.
            out += "&#" + std::to_string(c) + ";";
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out;
}

std::string number(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

const char* bool01(bool value) { return value ? "true" : "false"; }

const char* statusName(LinkStatus status) {
    switch (status) {
        case LinkStatus::missing: return "missing";
        case LinkStatus::modified: return "modified";
        case LinkStatus::normal: break;
    }
    return "normal";
}

void writeFrame(std::string& out, const TextFrameInfo& frame, std::size_t index, const char* indent) {
    out += std::string(indent) + "<TextFrame Self=\"tf" + std::to_string(index + 1) + "\" Overflows=\"" +
           bool01(frame.overflows) + "\"/>\n";
}

void writeLink(std::string& out, const DocumentLink& link, std::size_t index, const char* indent) {
    out += std::string(indent) + "<Link Self=\"l" + std::to_string(index + 1) + "\" Name=\"" + xml(link.name) +
           "\" FilePath=\"" + xml(link.path) + "\" Status=\"" + statusName(link.status) + "\" EffectivePpi=\"" +
           number(link.effectivePpi) + "\" ColorSpace=\"" + xml(link.colorSpace) + "\" Nonprinting=\"" +
           bool01(link.nonprinting) + "\"/>\n";
}

std::string interchangeText(const detail::OpenDocument& open, const std::string& version) {
    const Document& doc = open.document;
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    out += "<?aid type=\"document\" product=\"" + xml(version) + "\"?>\n";
    out +=
        "<Document Self=\"d\" Name=\"" + xml(doc.name) + "\" PageCount=\"" + std::to_string(doc.pages.size()) + "\">\n";
    for (std::size_t k = 0; k < doc.sections.size(); ++k) {
        const DocumentSection& s = doc.sections[k];
        out += "  <Section Self=\"sc" + std::to_string(k + 1) + "\" PageStart=\"" + std::to_string(s.page) +
               "\" StartNumber=\"" + std::to_string(s.start) + "\" Prefix=\"" + xml(s.prefix) + "\"/>\n";
    }
    for (const FontInfo& font : doc.fonts)
        out += "  <Font Name=\"" + xml(font.name) + "\" Missing=\"" + bool01(font.missing) + "\"/>\n";
    for (std::size_t k = 0; k < doc.pages.size(); ++k) {
        const DocumentPage& page = doc.pages[k];
        const int pageNumber = static_cast<int>(k) + 1;
        const std::string n = std::to_string(pageNumber);
        out += "  <Spread Self=\"s" + n + "\">\n";
        // Bounds as InDesign gives them: top, left, bottom, right.
        out += "    <Page Self=\"p" + n + "\" Name=\"" + xml(page.name) + "\" GeometricBounds=\"0 0 " +
               number(page.height) + " " + number(page.width) + "\">\n";
        for (const PageText& text : page.texts)
            out += "      <Text X=\"" + number(text.x) + "\" Y=\"" + number(text.y) + "\" PointSize=\"" +
                   number(text.size) + "\">" + xml(text.text, false) + "</Text>\n";
        if (const auto slug = open.slugs.find(pageNumber); slug != open.slugs.end())
            out += "      <Slug Position=\"" + std::to_string(slug->second.position) + "\">" +
                   xml(slug->second.text, false) + "</Slug>\n";
        for (std::size_t f = 0; f < doc.textFrames.size(); ++f)
            if (doc.textFrames[f].page == pageNumber) writeFrame(out, doc.textFrames[f], f, "      ");
        for (std::size_t l = 0; l < doc.links.size(); ++l)
            if (doc.links[l].page == pageNumber) writeLink(out, doc.links[l], l, "      ");
        out += "    </Page>\n  </Spread>\n";
    }
    std::string pasteboard;
    for (std::size_t f = 0; f < doc.textFrames.size(); ++f)
        if (doc.textFrames[f].page == 0) writeFrame(pasteboard, doc.textFrames[f], f, "    ");
    for (std::size_t l = 0; l < doc.links.size(); ++l)
        if (doc.links[l].page == 0) writeLink(pasteboard, doc.links[l], l, "    ");
    if (!pasteboard.empty()) out += "  <Pasteboard>\n" + pasteboard + "  </Pasteboard>\n";
    out += "</Document>\n";
    return out;
}

}  // namespace

void exportInx(DocumentId document, const std::string& path) {
    detail::requireResponsive();
    const detail::OpenDocument& open = detail::openDocument(document);
    if (path.empty() || path.front() != '/')
        fail(kErrorInvalidParameter, "Invalid value for parameter 'to'. \"" + path + "\" is not a full path.");
    std::string error;
    if (!foundation::writeFileAtomically(path, interchangeText(open, detail::state().copies.front().version), &error))
        fail(kErrorCannotWriteFile, "Cannot write the INX file: " + error);
}

}  // namespace indesign
