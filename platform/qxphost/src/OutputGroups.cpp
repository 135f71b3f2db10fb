// The output groups: printing and export, output styles, and what a job's
// slug asks of the host while it prints: fonts and glyphs, colour names,
// numbers as text, Unicode properties and the bleed XTension's setting.

#include <atomic>
#include <cmath>
#include <cstdio>

#include <unicode/uchar.h>

#include "GroupTables.h"
#include "HostImpl.h"
#include "HostObjects.h"
#include "foundation/Strings.h"
#include "qxphost/FontDirectory.h"
#include "qxphost/HostPrint.h"
#include "qxphost/OtherXTensions.h"
#include "qxphost/PageItems.h"

namespace qxphost {

namespace {

// Raised by makePrintSession and lowered by releasePrintSession, so it returns to zero once each
// session made has been released.
std::atomic<int> gLivePrintSessions{0};

// Null while there is no current host. Callers test the result before using it, since these
// functions are reached through plain function pointers and have no object of their own.
Host::Impl* host() {
    Host* h = Host::current();
    return h ? &h->impl() : nullptr;
}

bool fontExists(xdk::FontID font) {
    for (const auto& f : fontDirectory())
        if (f.id == font) return true;
    return false;
}

// Up to `decimals` places, without trailing zeros: 100, 66.7, 0.5.
std::string trimmedNumber(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // Zeros are cut only behind a decimal point, so "100" printed with no decimals keeps its
    // zeros. "100.0" shrinks to "100." and then to "100"; the point stops the loop before it can
    // reach the whole part.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative value rounds to "-0.000", which the trimming turns into "-0"; the sign is
    // dropped so that zero has one spelling.
    if (s == "-0") s = "0";
    return s;
}

// ---- xtprint ----
xdk::XTError printLayout(std::uint32_t flags) {
    auto* h = host();
    return h ? h->printing.printLayout(flags) : xdk::kXTErrUnavailable;
}

xdk::XTError exportLayout(xdk::OSType format, std::uint32_t flags) {
    auto* h = host();
    return h ? h->printing.exportLayout(format, flags) : xdk::kXTErrUnavailable;
}

xdk::XTError getPrintSettings(xdk::LayoutRefValue layout, xdk::PrintSettingsRec* out) {
    auto* h = host();
    // A missing host is reported here as a bad parameter, unlike in printLayout and exportLayout,
    // which answer kXTErrUnavailable.
    if (h == nullptr || out == nullptr) return xdk::kXTErrBadParameter;
    Layout* l = nullptr;
    if (h->documents.findLayout(layout, &l) == nullptr) return xdk::kXTErrNotFound;
    out->negative = l->print.negative;
    out->flipHorizontal = l->print.flipHorizontal;
    out->flipVertical = l->print.flipVertical;
    out->scale = l->print.scale;
    out->separations = l->print.separations;
    return xdk::kNoErr;
}

// Lists each pair of font and size once. The same font at two sizes makes two entries, and marking
// a known pair again succeeds without adding anything. The size must be above zero.
xdk::XTError markFontUsed(xdk::PrintJobRef job, xdk::FontID font, xdk::Fixed size) {
    if (job == nullptr || !fontExists(font) || size <= 0) return xdk::kXTErrBadParameter;
    for (const auto& used : job->fontsUsed)
        if (used.first == font && used.second == size) return xdk::kNoErr;
    job->fontsUsed.emplace_back(font, size);
    return xdk::kNoErr;
}

xdk::XTError addGlyphToJob(xdk::PrintJobRef job, const xdk::GlyphRecord* glyph) {
    if (job == nullptr || glyph == nullptr || !fontExists(glyph->font)) return xdk::kXTErrBadParameter;
    // The record is copied into the job, so the caller's glyph may go away afterwards. Glyphs are
    // kept in the order they come, repeats included.
    job->glyphs.push_back(*glyph);
    return xdk::kNoErr;
}

// Hands out a session for the current printer, which the caller gives back through releaseSession.
// The result is cleared before the printer is looked up, so after kXTErrNotFound it is null.
// Having no host and having no current printer give the same error.
xdk::XTError newPrintSession(xdk::PrintSessionRef* out) {
    auto* h = host();
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    const Printer* printer = h ? h->printing.currentPrinter() : nullptr;
    if (printer == nullptr) return xdk::kXTErrNotFound;
    *out = makePrintSession(*printer);
    return xdk::kNoErr;
}

// Either result may be null when the caller doesn't want it; the host string is made only when a
// name is asked for.
xdk::XTError sessionPrinter(xdk::PrintSessionRef session, xdk::HostStringRef* name, bool* isPostScript) {
    if (session == nullptr) return xdk::kXTErrBadParameter;
    if (name) *name = makeHostString(foundation::utf16FromUtf8(session->printer.name));
    if (isPostScript) *isPostScript = session->printer.postScript;
    return xdk::kNoErr;
}

void releaseSession(xdk::PrintSessionRef session) { releasePrintSession(session); }

// ---- xas, xtoutputstyle ----
xdk::XTError getOutputStyleCollection(xdk::StyleCollectionRef* out) {
    auto* h = host();
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = h ? &h->styles : nullptr;
    // The collection handed out is the host's own object, not a copy, so it must not be used after
    // that host is gone.
    return h ? xdk::kNoErr : xdk::kXTErrUnavailable;
}

// A null collection counts as empty.
std::int32_t styleCount(xdk::StyleCollectionRef styles) {
    return styles ? static_cast<std::int32_t>(styles->styles.size()) : 0;
}

xdk::XTError styleByIndex(xdk::StyleCollectionRef styles, std::int32_t index, xdk::OutputStyleRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    // Indexes start at 0, so with three styles 0 to 2 are accepted. The range is checked while the
    // index is still signed, before the cast to size_t could turn -1 into a huge number.
    if (styles == nullptr || index < 0 || index >= styleCount(styles)) return xdk::kXTErrNotFound;
    *out = styles->styles[static_cast<std::size_t>(index)].get();
    return xdk::kNoErr;
}

// Takes the first style in collection order that has this format and is marked as default; a
// default of another format doesn't count. The style returned still belongs to the collection.
xdk::XTError defaultStyle(xdk::StyleCollectionRef styles, xdk::OSType format, xdk::OutputStyleRef* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = nullptr;
    if (styles == nullptr) return xdk::kXTErrNotFound;
    for (const auto& s : styles->styles)
        if (s->definition.format == format && s->definition.isDefault) {
            *out = s.get();
            return xdk::kNoErr;
        }
    return xdk::kXTErrNotFound;
}

xdk::XTError styleFormat(xdk::OutputStyleRef style, xdk::OSType* out) {
    if (style == nullptr || out == nullptr) return xdk::kXTErrBadParameter;
    *out = style->definition.format;
    return xdk::kNoErr;
}

xdk::XTError styleName(xdk::OutputStyleRef style, xdk::HostStringRef* out) {
    if (style == nullptr || out == nullptr) return xdk::kXTErrBadParameter;
    *out = makeHostString(foundation::utf16FromUtf8(style->definition.name));
    return xdk::kNoErr;
}

// Returns null for no match as well as for null arguments. applyStyle answers a null style with
// kXTErrNotFound, so a caller may pass this result straight on.
xdk::OutputStyleRef findStyleByName(xdk::StyleCollectionRef styles, xdk::HostStringRef name) {
    if (styles == nullptr || name == nullptr) return nullptr;
    for (const auto& s : styles->styles)
        if (holdsText(name, s->definition.name)) return s.get();
    return nullptr;
}

// Applying a style names the job's style only: pages, copies and the
// output file stay as the job has them.
xdk::XTError applyStyle(xdk::PrintJobRef job, xdk::OutputStyleRef style) {
    if (job == nullptr) return xdk::kXTErrBadParameter;
    if (style == nullptr) return xdk::kXTErrNotFound;
    job->styleName = style->definition.name;
    return xdk::kNoErr;
}

xdk::XTError styleID(xdk::OutputStyleRef style, std::int32_t* out) {
    if (style == nullptr || out == nullptr) return xdk::kXTErrBadParameter;
    *out = style->id;
    return xdk::kNoErr;
}

// ---- xtfont ----
xdk::XTError findFontByName(xdk::HostStringRef name, xdk::FontID* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    // The result is written only on a match, so after kXTErrNotFound the caller's number is
    // unchanged.
    const FontDirectoryEntry* font = findFontByKind(utf8Of(name), kFontByName);
    if (font == nullptr) return xdk::kXTErrNotFound;
    *out = font->id;
    return xdk::kNoErr;
}

// The standard encoding's glyph order: printable ASCII and Latin-1 from
// glyph 3 on; any other character is the missing glyph 0.
xdk::XTError glyphsForCharacters(xdk::FontID font, xdk::Fixed size, const char16_t* characters, std::uint32_t count,
                                 std::uint16_t* glyphs) {
    // With a count of 0 both arrays may be null, and the call succeeds if the font and size are
    // good.
    if (!fontExists(font) || size <= 0 || (count > 0 && (characters == nullptr || glyphs == nullptr)))
        return xdk::kXTErrBadParameter;
    for (std::uint32_t i = 0; i < count; ++i) {
        const char16_t c = characters[i];
        // Subtracting 29 puts the space (32) at glyph 3, "A" (65) at 36 and 0xFF (255) at 226.
        // Each UTF-16 unit is mapped alone, so a surrogate pair gives two missing glyphs.
        glyphs[i] = (c >= 0x20 && c <= 0xFF && c != 0x7F) ? static_cast<std::uint16_t>(c - 29) : 0;
    }
    return xdk::kNoErr;
}

// ---- xtcolor, xtunits ----
xdk::XTError colorName(std::uint16_t colorNumber, xdk::HostStringRef name) {
    auto* h = host();
    // The text is put into a string the caller owns, which must therefore be mutable.
    if (h == nullptr || name == nullptr || !name->isMutable) return xdk::kXTErrBadParameter;
    const OpenDocument* doc = h->documents.current();
    const auto text = doc ? doc->project.colorName(colorNumber) : std::nullopt;
    // No open document and an unknown colour number both end here, before the string is touched.
    if (!text) return xdk::kXTErrNotFound;
    name->units = foundation::utf16FromUtf8(*text);
    return xdk::kNoErr;
}

// Replaces the text of the caller's mutable string. A unit other than percent or points is refused
// before the string is changed.
xdk::XTError numberToText(xdk::Fixed value, std::int16_t unit, xdk::HostStringRef text) {
    if (text == nullptr || !text->isMutable) return xdk::kXTErrBadParameter;
    const double v = xdk::FixedToFloat64(value);
    std::string out;
    // Percentages come in as fractions: 1.0 gives "100%" and 0.5 gives "50%", with at most one
    // decimal. Points are taken as they are with up to three, so 12.5 gives "12.5pt".
    if (unit == xdk::kUnitPercent)
        out = trimmedNumber(v * 100, 1) + "%";
    else if (unit == xdk::kUnitPoints)
        out = trimmedNumber(v, 3) + "pt";
    else
        return xdk::kXTErrBadParameter;
    text->units = foundation::utf16FromUtf8(out);
    return xdk::kNoErr;
}

// ---- Unicode properties ----
constexpr std::uint32_t kWhiteSpace = 1u << 0;
// Each property has a bit of its own, so characterFlags can join them with "or" and a caller can
// test one without the others.
constexpr std::uint32_t kLetter = 1u << 1;
constexpr std::uint32_t kDigit = 1u << 2;
constexpr std::uint32_t kPunctuation = 1u << 3;

// Gives ICU's general category number as it stands. The argument is a single UTF-16 unit, so half
// of a surrogate pair is classed as a surrogate, not as the character the pair spells.
xdk::XTError characterCategory(char16_t character, std::uint32_t* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    *out = static_cast<std::uint32_t>(u_charType(character));
    return xdk::kNoErr;
}

xdk::XTError characterFlags(char16_t character, std::uint32_t* out) {
    if (out == nullptr) return xdk::kXTErrBadParameter;
    std::uint32_t flags = 0;
    if (u_isUWhiteSpace(character)) flags |= kWhiteSpace;
    if (u_isalpha(character)) flags |= kLetter;
    if (u_isdigit(character)) flags |= kDigit;
    // u_ispunct covers the Unicode punctuation categories only: "$" and "+" are symbols and get no
    // bit here, though C's ispunct accepts them.
    if (u_ispunct(character)) flags |= kPunctuation;
    *out = flags;
    return xdk::kNoErr;
}

// ---- the bleed XTension ----
xdk::XTError getCurrentBleed(xdk::BleedRecord* out) {
    auto* h = host();
    if (h == nullptr || out == nullptr) return xdk::kXTErrBadParameter;
    // The layout is looked up at each call, so the answer follows a change of current layout.
    const Layout* layout = h->documents.currentLayout();
    if (layout == nullptr) return xdk::kXTErrNotFound;
    out->type = layout->bleed.type;
    out->amount = layout->bleed.amount;
    for (std::size_t i = 0; i < 4; ++i) out->edges[i] = layout->bleed.edges[i];
    return xdk::kNoErr;
}

template <class G>
constexpr xdk::FuncGroupHeader header() {
    // The size is that of the whole table G, not of the header, so it grows by itself when a call
    // is added to G.
    return {G::kGroupID, sizeof(G)};
}

// The functions are matched to the group's members by position, so this list must keep the order
// in which the struct declares them. Two calls with the same signature would swap without a
// compile error.
const xdk::XTPrintGroup kPrint{header<xdk::XTPrintGroup>(),
                               printLayout,
                               exportLayout,
                               HostPrint::setPages,
                               HostPrint::setCopies,
                               HostPrint::setOutputFile,
                               getPrintSettings,
                               markFontUsed,
                               addGlyphToJob,
                               newPrintSession,
                               sessionPrinter,
                               releaseSession};
const xdk::XASGroup kXAS{header<xdk::XASGroup>(), getOutputStyleCollection};
const xdk::XTOutputStyleGroup kOutputStyle{header<xdk::XTOutputStyleGroup>(),
                                           styleCount,
                                           styleByIndex,
                                           defaultStyle,
                                           styleFormat,
                                           styleName,
                                           findStyleByName,
                                           applyStyle,
                                           styleID};
const xdk::XTFontGroup kFont{header<xdk::XTFontGroup>(), findFontByName, glyphsForCharacters};
const xdk::XTColorGroup kColor{header<xdk::XTColorGroup>(), colorName};
const xdk::XTUnitsGroup kUnits{header<xdk::XTUnitsGroup>(), numberToText};
const xdk::XTUnicodePropertiesGroup kUnicodeProperties{header<xdk::XTUnicodePropertiesGroup>(), characterCategory,
                                                       characterFlags};

// Built at the first call because the group number comes from the XTension table at run time. The
// lookup result is used without a test, so that table must keep an entry named "bleed".
const xdk::XTBleedGroup& bleedTable() {
    static const xdk::XTBleedGroup table{
        {findOtherXTension("bleed")->baseGroup, sizeof(xdk::XTBleedGroup)}, xdk::fourCC("XABL"), getCurrentBleed};
    return table;
}

}  // namespace

// Each session made here must go to releasePrintSession once, which both frees it and corrects the
// live count.
xdk::PrintSessionRef makePrintSession(const Printer& printer) {
    ++gLivePrintSessions;
    return new xdk::XTPrintSession{printer};
}

// Null is ignored and leaves the count alone. The session is deleted, so the caller's reference is
// dead afterwards.
void releasePrintSession(xdk::PrintSessionRef session) {
    if (session == nullptr) return;
    --gLivePrintSessions;
    delete session;
}

int livePrintSessionCount() { return gLivePrintSessions; }

// Finds a table by its number, or null when the number belongs to none of these seven. The bleed
// table is left out on purpose of the lookup: it is reached through bleedXTensionGroup, which
// OtherXTensionTable::group asks only after checking that bleed isn't withheld.
const xdk::FuncGroupHeader* outputFuncGroup(xdk::GroupID id) {
    for (const xdk::FuncGroupHeader* h : {&kPrint.header, &kXAS.header, &kOutputStyle.header, &kFont.header,
                                          &kColor.header, &kUnits.header, &kUnicodeProperties.header})
        if (h->groupID == id) return h;
    return nullptr;
}

// Null for any other number, which lets OtherXTensionTable::group fall back to its plain header.
const xdk::FuncGroupHeader* bleedXTensionGroup(xdk::GroupID id) {
    return id == bleedTable().header.groupID ? &bleedTable().header : nullptr;
}

}  // namespace qxphost
