// A session script driving a host dialog through the qxp runner: an
// XTension's menu item runs the test dialog modally, and the script clicks,
// chooses, types and selects by item number as it does in Cocoa windows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "HostTestSupport.h"
#include "QxpPlay.h"
#include "testsupport/ProcessTest.h"

namespace {

// Builds a small XTension bundle around a test dialog and drives that dialog from a script,
// checking the dumped items, the alerts and the error text. SetUp has to make the bundle before
// run() can name it as the XTension to load. The dialog runs modally from its menu item, so the
// lines after the menu verb act inside it until something closes it.
class HostDialogSession : public testsupport::ProcessTest {
protected:
    void SetUp() override {
        bundle = hosttest::makeBundle(home(), "Dialogs.xnt", "com.example.dialogs", DIALOG_MODULE,
                                      {{"Test.rsrc", fileText("Test.rsrc")}, {"Test.nib", fileText("Test.nib")}});
    }
    // Reads the file whole, line ends included. A file that cannot be opened gives an empty
    // string.
    static std::string fileText(const std::string& name) {
        std::ifstream in(std::string(TEST_DIALOG_RESOURCES) + "/" + name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Both texts are replaced on each call, so a test can run several scripts without seeing an
    // earlier one's output.
    int run(const std::string& script, std::string& out, std::string& err) {
        const qxptest::Outcome o = qxptest::play({"--home", home(), "--xtension", bundle}, script);
        out = o.out;
        err = o.err;
        return o.status;
    }
    std::string bundle;
};

TEST_F(HostDialogSession, AScriptDrivesTheDialogByItemNumber) {
    std::string out, err;
    // The answer line comes before the click that raises the alert. The dump follows that click,
    // to show the dialog still open with its values, and only then does Cancel end it so that the
    // alerts can be dumped.
    const int status = run(
        "menu \"Utilities/Test Dialog...\"\n"
        "click 12\n"
        "choose 20 \"Page Range\"\n"
        "replace 21 42\n"
        "select 31 2\n"
        "set 10 off\n"
        "answer OK\n"
        "click 1\n"
        "dump window\n"
        "click Cancel\n"
        "dump alerts\n",
        out, err);
    ASSERT_EQ(status, 0) << err;
    // Print was refused (preflight off): the dialog stayed open with what
    // the script set.
    for (const char* line : {"dialog \"Batch Print\" (resource 22650, dialog 1) modal\n",
                             "  item 10 checkBox enabled value 0 \"Preflight\"\n",
                             "  item 12 radioButton enabled value 1 \"Range\"\n",
                             "  item 20 popUp enabled value 3 \"Page Range\" items 4\n",
                             "  item 21 editText enabled value 42 valid \"42\"\n",
                             "    row 2 \"Poster\" \"10\" selected\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
    EXPECT_NE(out.find("Preflight must be on to print."), std::string::npos) << out;
}

TEST_F(HostDialogSession, ADialogLeftOpenOrAMissingItemFailsWithItsLine) {
    std::string out, err;
    EXPECT_EQ(run("menu \"Utilities/Test Dialog...\"\nclick 99\nclick 2\n", out, err), 1);
    EXPECT_NE(err.find("-:2: "), std::string::npos) << err;
    EXPECT_NE(err.find("no item \"99\""), std::string::npos) << err;

    EXPECT_EQ(run("menu \"Utilities/Test Dialog...\"\nclick 12\n", out, err), 1);
    EXPECT_NE(err.find("-:1: "), std::string::npos) << err;
    EXPECT_NE(err.find("host dialog \"Batch Print\""), std::string::npos) << err;
}

}  // namespace
