/*
 * Writes windows and menus as plain text lines. describeWindow prints the window's own state, then
 * passes the views under its content view to describeView, which appends to one shared string;
 * describeMenu calls itself for submenus. The helpers at the top format keys, numbers and masks so
 * that equal state gives equal text. Nothing here changes the interface or keeps state.
 */
#include "session/StateDump.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "cocoa/Application.h"
#include "cocoa/AttributedString.h"
#include "cocoa/Button.h"
#include "cocoa/Image.h"
#include "cocoa/Menu.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/SplitView.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "foundation/Strings.h"

namespace session {

namespace {

// Only adds the quotes; quotes or line breaks inside the text stay as they are, unlike in
// session::quoted of UserVerbs.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// "U+F712 (F15)" for function keys and other unprintable keys, else the key.
std::string keyText(const std::u16string& key) {
    if (key.empty()) return {};
    const char16_t c = key[0];
    // The first unit decides the form, and an ordinary key is written with all its units. A return
    // key, 0x0D, falls below the range and becomes "U+000D".
    if (c >= 0x20 && c < 0xF700) return foundation::utf8FromUtf16(key);
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
    std::string text = buf;
    if (c >= 0xF704 && c <= 0xF712) text += " (F" + std::to_string(c - 0xF704 + 1) + ")";
    return text;
}

// Whole numbers without a fraction, others with up to two decimals.
std::string number(double v) {
    // Two decimals are always printed first and then trimmed: 12.50 becomes "12.5", and 100.00
    // becomes "100." and then "100". The point stops the loop, so zeros of the whole part survive.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string text = buf;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

std::string hex(unsigned long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "0x%lX", v);
    return buf;
}

// Appends the view's own line, then the item or row lines that belong to it. A view without an
// identifier is left out, since a script would have no name for it in the dump.
void describeView(cocoa::View& v, std::string& out) {
    if (v.identifier().empty()) return;
    std::string line = "  ";
    // The first cast that succeeds names the kind, so a class has to be tried before any of its
    // bases in this chain. Control and plain view come last as the general cases.
    if (auto* p = dynamic_cast<cocoa::PopUpButton*>(&v)) {
        cocoa::MenuItem* item = p->selectedItem();
        line += "popup " + quoted(v.identifier()) + " selected " + quoted(item ? item->title() : "");
    } else if (auto* b = dynamic_cast<cocoa::Button*>(&v)) {
        line += "button " + quoted(v.identifier()) + " title " + quoted(b->title()) + " state " +
                std::to_string(b->state());
    } else if (auto* table = dynamic_cast<cocoa::TableView*>(&v)) {
        line += "table " + quoted(v.identifier()) + " rows " + std::to_string(table->numberOfRows());
    } else if (auto* split = dynamic_cast<cocoa::SplitView*>(&v)) {
        line += "split " + quoted(v.identifier());
        // N subviews have N - 1 dividers, so three give dividers 0 and 1. Writing i + 1 on the
        // left avoids size() - 1, which would wrap around for a split view without subviews.
        for (std::size_t i = 0; i + 1 < split->subviews().size(); ++i)
            line += " divider " + number(split->positionOfDivider(static_cast<long>(i)));
    } else if (auto* t = dynamic_cast<cocoa::TextField*>(&v)) {
        line += "field " + quoted(v.identifier()) + " value " + quoted(t->stringValue());
    } else if (auto* c = dynamic_cast<cocoa::Control*>(&v)) {
        line += "control " + quoted(v.identifier()) + " value " + quoted(c->stringValue());
    } else {
        line += "view " + quoted(v.identifier());
    }
    // Asked again outside the chain, so that every kind of control above gets the mark.
    if (auto* c = dynamic_cast<cocoa::Control*>(&v); c && !c->isEnabled()) line += " disabled";
    if (v.isHiddenOrHasHiddenAncestor()) line += " hidden";
    out += line + "\n";
    // A pop-up's items follow it, dividers too, so a script can see what it
    // may choose.
    if (auto* p = dynamic_cast<cocoa::PopUpButton*>(&v)) {
        for (const auto& item : p->menu().items()) {
            if (item->isSeparatorItem()) {
                out += "    menu separator\n";
                continue;
            }
            out += "    menu item " + quoted(item->title()) + (item->isEnabled() ? "" : " disabled") +
                   (item->isHidden() ? " hidden" : "") + "\n";
        }
    }
    // A table's rows follow it, numbered from 1 as scripts select them.
    if (auto* table = dynamic_cast<cocoa::TableView*>(&v)) {
        for (long row = 0; row < table->numberOfRows(); ++row) {
            std::string text;
            for (const auto& column : table->tableColumns()) {
                const std::string cell = table->displayedString(column->identifier(), row);
                // Applies only when the attachment character is the whole text of the cell; a cell
                // that mixes it with other text is printed as text below.
                if (cell == cocoa::AttachmentCharacter) {
                    // An icon shows as the image it is, as the user sees it.
                    const cocoa::CellValue value = table->objectValue(column->identifier(), row);
                    const cocoa::AttributedString* attributed = value.attributedString();
                    const auto images =
                        attributed ? attributed->attachments() : std::vector<std::shared_ptr<cocoa::Image>>{};
                    // An attachment without an image adds nothing, not even a blank.
                    if (images.empty() || !images.front()) continue;
                    if (!text.empty()) text += ' ';
                    text += "icon " + quoted(images.front()->name());
                    continue;
                }
                if (cell.empty()) continue;
                if (!text.empty()) text += ' ';
                text += quoted(cell);
            }
            // A row whose cells are all empty still gets its line, which keeps the printed numbers
            // in step with the table.
            out += "    row " + std::to_string(row + 1) + " " + text + (table->isRowSelected(row) ? " selected" : "") +
                   "\n";
        }
    }
}

}  // namespace

std::string describeWindow(const cocoa::Window& window) {
    std::string out = "window " + quoted(window.title());
    if (!window.identifier().empty()) out += " (" + window.identifier() + ")";
    out += window.isVisible() ? " visible" : " hidden";
    // Compares addresses, so at most the one window the application reports as modal is marked.
    if (cocoa::Application::shared().modalWindow() == &window) out += " modal";
    out += "\n";
    out += "  size " + number(window.frame().width()) + " x " + number(window.frame().height()) + "\n";
    window.contentView().forEachView([&](cocoa::View& v) { describeView(v, out); });
    return out;
}

// Each level adds two blanks, so an item of a submenu called with depth 1 starts in the third
// column. The depth must not be negative, because the cast would turn it into a huge count.
std::string describeMenu(const cocoa::Menu& menu, int depth) {
    std::string out;
    for (const auto& item : menu.items()) {
        out += std::string(2 * static_cast<std::size_t>(depth), ' ');
        if (item->isSeparatorItem()) {
            out += "-\n";
            continue;
        }
        out += quoted(item->title()) + " tag " + std::to_string(item->tag());
        // The mask is printed only together with a key, as it says nothing without one.
        if (!item->keyEquivalent().empty())
            out += " key " + keyText(item->keyEquivalent()) + " mask " + hex(item->keyEquivalentModifierMask());
        if (!item->isEnabled()) out += " disabled";
        out += "\n";
        if (item->submenu()) out += describeMenu(*item->submenu(), depth + 1);
    }
    return out;
}

}  // namespace session
