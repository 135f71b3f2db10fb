// Window-control script text against a small window. The input is run as a
// script; its first 255 bytes are also written into a text field through a
// builder that escapes them.
//
// Properties: any text runs or fails with one of the runner's statuses and
// a message naming its line; a text that does not compile changes nothing
// in the window; a text written through the builder reads back unchanged
// from the field (or, holding a NUL, fails without changing it).

#include "FuzzSupport.h"

#include "MyLibrariesQ8/WindowScripts.h"
#include "cocoa/Box.h"
#include "cocoa/Button.h"
#include "cocoa/PopUpButton.h"
#include "cocoa/ProgressIndicator.h"
#include "cocoa/TabView.h"
#include "cocoa/TableView.h"
#include "cocoa/TextField.h"
#include "cocoa/Window.h"
#include "osa/ScriptDataSource.h"

#include <memory>
#include <string>

namespace {

// The window under test, with views directly in it, inside a box and inside a tab. The table is
// given the address of this object's own rows, so a fixture has to stay where it was built and not
// be copied.
struct Fixture {
    std::shared_ptr<cocoa::Window> window = std::make_shared<cocoa::Window>(cocoa::Rect(0, 0, 400, 300), "Batch");
    std::shared_ptr<cocoa::TextField> field = std::make_shared<cocoa::TextField>();
    std::shared_ptr<cocoa::TextField> tabField = std::make_shared<cocoa::TextField>();
    std::shared_ptr<cocoa::Button> check = std::make_shared<cocoa::Button>("Check", cocoa::ButtonType::checkBox);
    std::shared_ptr<cocoa::PopUpButton> popup = std::make_shared<cocoa::PopUpButton>();
    std::shared_ptr<cocoa::TableView> table = std::make_shared<cocoa::TableView>();
    std::shared_ptr<cocoa::ProgressIndicator> spinner = std::make_shared<cocoa::ProgressIndicator>();
    std::shared_ptr<cocoa::Box> box = std::make_shared<cocoa::Box>("Options");
    std::shared_ptr<cocoa::TabView> tabs = std::make_shared<cocoa::TabView>();
    osa::ScriptDataSource rows;

    Fixture() {
        window->setIdentifier("Main");
        field->setIdentifier("FIELD");
        // Shares its identifier with the field outside the tabs, so a script has to go through the
        // tab view to mean this one.
        tabField->setIdentifier("FIELD");
        check->setIdentifier("CHECK");
        popup->setIdentifier("POPUP");
        popup->addItemsWithTitles({"A", "B", "C"});
        table->setIdentifier("LIST");
        table->addTableColumn(std::make_shared<cocoa::TableColumn>("name"));
        table->addTableColumn(std::make_shared<cocoa::TableColumn>("status"));
        table->setAllowsMultipleSelection(true);
        table->setDataSource(&rows);
        rows.rows() = {{{"name", "a"}}, {{"name", "b"}}, {{"name", "c"}}};
        spinner->setIdentifier("SPINNER");
        box->setIdentifier("Options");
        box->addSubview(check);
        box->addSubview(popup);
        tabs->setIdentifier("Tabs");
        auto item = std::make_shared<cocoa::TabViewItem>("General", "General");
        tabs->addTabViewItem(item);
        item->view().addSubview(tabField);
        item->view().addSubview(spinner);
        // The list needs one element type, hence the casts to View. The button, pop-up, tab field
        // and spinner are missing here because they already sit inside the box or the tab.
        for (const std::shared_ptr<cocoa::View>& v :
             {std::shared_ptr<cocoa::View>(field), std::shared_ptr<cocoa::View>(box),
              std::shared_ptr<cocoa::View>(table), std::shared_ptr<cocoa::View>(tabs)})
            window->contentView().addSubview(v);
    }

    // Everything a script can change, as one text.
    std::string state() {
        // The text is only compared with another one from the same fixture, never parsed. An
        // enabled menu item A adds "|A+", a row adds "|name=a" and a selected row 1 adds "|sel1".
        std::string s = field->stringValue() + "|" + tabField->stringValue() + "|" + std::to_string(check->state());
        s += "|" + std::to_string(popup->indexOfSelectedItem());
        for (const auto& item : popup->menu().items())
            s += "|" + item->title() + (item->isEnabled() ? "+" : "-") + (item->isSeparatorItem() ? "s" : "");
        for (const auto& row : rows.rows())
            for (const auto& [column, text] : row) s += "|" + column + "=" + text;
        for (long r : table->selectedRowIndexes()) s += "|sel" + std::to_string(r);
        for (const auto& column : table->tableColumns()) s += "|" + column->title();
        // Each view adds its letter in visiting order, so hiding one view and showing another
        // still changes the text.
        window->contentView().forEachView([&s](cocoa::View& v) {
            s += v.isHidden() ? "h" : "v";
            if (auto* c = dynamic_cast<cocoa::Control*>(&v)) s += c->isEnabled() ? "e" : "d" + c->title();
        });
        s += spinner->isAnimating() ? "|run" : "|still";
        s += spinner->isEnabled() ? "e" : "d";
        return s;
    }
};

// The statuses a plain script run may end with. The builder's own kWindowScriptTooLong is left
// out, since only the second half of the harness can meet it.
bool knownStatus(osa::OSAStatus status) {
    return status == osa::kScriptNoErr || status == osa::kScriptSyntaxError || status == osa::kNoSuchObject ||
           status == osa::kIllegalIndex || status == osa::kCannotCoerce || status == osa::kScriptCallFailed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    osa::clearScriptTextsRun();
    const std::string input = fuzz::text(data, size);
    {
        Fixture f;
        // Taken before the run, so that a script that fails to compile can be held against it
        // below.
        const std::string before = f.state();
        const osa::ScriptRun result = osa::runScriptText(input);
        FUZZ_CHECK(knownStatus(result.status));
        // Checked in both directions: success carries no message, and a failure has to carry one.
        FUZZ_CHECK((result.status == osa::kScriptNoErr) == result.error.empty());
        // rfind with position 0 matches at the very start only, so "line " further into the
        // message does not count.
        if (result.status != osa::kScriptNoErr) FUZZ_CHECK(result.error.rfind("line ", 0) == 0);
        // Only syntax errors are held to this. The check says nothing about a script that compiled
        // and then failed part way.
        if (result.status == osa::kScriptSyntaxError) FUZZ_CHECK(f.state() == before);
    }
    {
        // A new fixture, because the script above may have changed the first, which ended with its
        // block. The tab field therefore starts untouched.
        Fixture f;
        // 255 bytes is the most a Str255 can hold. Whatever lies beyond is exercised by the first
        // half alone.
        const std::string text = input.substr(0, 255);
        const osa::OSAStatus status = mylib::windowscript::SetTextFieldInTabView(
            foundation::Str255::fromMacRoman("FIELD"), foundation::Str255::fromMacRoman("Main"),
            foundation::Str255::fromMacRoman("Tabs"), foundation::Str255::fromMacRoman("General"),
            foundation::Str255::fromMacRoman(text));
        if (status == osa::kScriptNoErr) {
            FUZZ_CHECK(text.find('\0') == std::string::npos);
            // The input bytes are taken as MacRoman while the field gives UTF-8, so the expected
            // text is converted first: the single byte 0x8E reads back as the two bytes of é.
            FUZZ_CHECK(f.tabField->stringValue() == foundation::utf8FromMacRoman(text));
        } else {
            // A syntax error is excused only by a NUL in the text. With quotes, backslashes or
            // line ends alone it would mean that the escaping let them break the script.
            FUZZ_CHECK(status == mylib::windowscript::kWindowScriptTooLong ||
                       (status == osa::kScriptSyntaxError && text.find('\0') != std::string::npos));
            // Holds for both kinds of failure: nothing, not even the part before a NUL, may have
            // reached the field.
            FUZZ_CHECK(f.tabField->stringValue().empty());
        }
    }
    return 0;
}
