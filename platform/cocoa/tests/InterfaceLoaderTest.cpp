#include <filesystem>
#include <fstream>

#include "CocoaFixture.h"

using namespace cocoa;

namespace {

// A controller as products write them.
class Controller : public Object, public TableViewDataSource, public TextFieldDelegate {
public:
    Button* printButton = nullptr;
    Window* mainWindow = nullptr;
    TextField* copies = nullptr;
    int prints = 0;
    std::vector<std::string>* wakeLog = nullptr;

    void declareConnections(Connections& c) override {
        c.outlet("printButton", printButton);
        c.outlet("mainWindow", mainWindow);
        c.outlet("copiesTextField", copies);
        c.action("printButtonAction", this, &Controller::printButtonAction);
    }
    void printButtonAction(Object*) { ++prints; }
    void awakeFromNib() override {
        if (wakeLog) wakeLog->push_back("controller");
    }
};

class InterfaceLoaderTest : public CocoaTest {
protected:
    void SetUp() override {
        CocoaTest::SetUp();
        controller = std::make_shared<Controller>();
        controller->wakeLog = &wakes;
        InterfaceLoader::registerClass("TestController", [this] { return controller; });
        dir = std::filesystem::temp_directory_path() / ("cocoa-nib-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        CocoaTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
    std::shared_ptr<Controller> controller;
    std::vector<std::string> wakes;
    std::filesystem::path dir;
};

const char* kGood = R"({
  "objects": [{"id": "ctl", "class": "TestController",
               "outlets": {"printButton": "printButton", "mainWindow": "main", "copiesTextField": "copies"}}],
  "menus": [{"id": "context", "items": [{"title": "Remove", "tag": 2}, "-", {"title": "Add...", "tag": 0}]},
            {"id": "mainMenu", "items": [{"title": "File", "submenu": {"title": "File", "items": [
                {"id": "printItem", "title": "Print", "keyEquivalent": "p", "keyModifiers": ["command"],
                 "target": "ctl", "action": "printButtonAction"}]}}]}],
  "mainMenu": "mainMenu",
  "windows": [{"id": "main", "title": "Main", "frame": [0, 0, 600, 400], "minSize": [500, 300],
    "closeButton": {"keyEquivalent": "w", "keyModifiers": ["command"]},
    "views": [
      {"id": "printButton", "class": "Button", "title": "Print", "target": "ctl", "action": "printButtonAction"},
      {"id": "copies", "class": "TextField", "stringValue": "1",
       "formatter": {"class": "NumberFormatter", "minimum": 1, "maximum": 9999}, "outlets": {"delegate": "ctl"}},
      {"id": "list", "class": "TableView", "menu": "context", "draggedTypes": ["FilenamesPboardType"],
       "columns": [{"identifier": "NAME"}], "outlets": {"dataSource": "ctl"}},
      {"id": "tabs", "class": "TabView", "items": [
         {"identifier": "settings", "label": "Settings", "views": [{"id": "dup", "class": "PopUpButton", "items": ["Replace", "Keep"]}]},
         {"identifier": "output", "label": "Output", "views": [{"id": "pages", "class": "Matrix", "cells": ["All", "From", "Range"]}]}]}
    ]}]
})";

TEST_F(InterfaceLoaderTest, GoodFileConnectsOutletsActionsAndWakesEveryObject) {
    auto result = InterfaceLoader::loadFile(write("Good.json", kGood));
    ASSERT_TRUE(result) << result.error;
    Window* main = result.window("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(controller->mainWindow, main);
    EXPECT_EQ(controller->printButton, main->viewWithIdentifier("printButton"));
    ASSERT_NE(controller->copies, nullptr);
    EXPECT_EQ(controller->copies->delegate(), controller.get());
    auto* formatter = dynamic_cast<NumberFormatter*>(controller->copies->formatter().get());
    ASSERT_NE(formatter, nullptr);
    EXPECT_EQ(formatter->maximum(), foundation::Value(9999));
    auto* table = main->viewAs<TableView>("list");
    EXPECT_EQ(table->dataSource(), controller.get());
    ASSERT_NE(table->menu(), nullptr);
    EXPECT_EQ(table->menu()->numberOfItems(), 3);
    EXPECT_EQ(wakes, std::vector<std::string>{"controller"});

    main->makeKeyAndOrderFront();
    user.click("Print");  // by title
    user.chooseMenuItem("File/Print");
    EXPECT_TRUE(user.pressKey(u'p', CommandKeyMask));
    EXPECT_EQ(controller->prints, 3);
    // A control on a tab that is not selected is out of reach.
    EXPECT_THROW(user.selectMatrixCell("pages", "From"), automation::Error);
    user.selectTab("tabs", "Output");
    user.selectMatrixCell("pages", "From");
    EXPECT_EQ(main->viewAs<Matrix>("pages")->selectedRow(), 1);
}

TEST_F(InterfaceLoaderTest, BadFilesFailWithoutConnectingAnything) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    std::string good = kGood;
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    const Case cases[] = {
        {"broken JSON", good.substr(0, good.size() / 2), "not valid JSON"},
        {"unknown class", replace("\"class\": \"Button\"", "\"class\": \"FancyButton\""),
         "unknown class \"FancyButton\""},
        {"undeclared outlet", replace("\"printButton\": \"printButton\"", "\"printButon\": \"printButton\""),
         "has no outlet \"printButon\""},
        {"undeclared action", replace("\"action\": \"printButtonAction\"}]}", "\"action\": \"printAction\"}]}"),
         "has no action \"printAction\""},
        {"wrong kind", replace("\"mainWindow\": \"main\"", "\"mainWindow\": \"printButton\""), "another kind"},
        {"unknown id", replace("\"copiesTextField\": \"copies\"", "\"copiesTextField\": \"nothing\""), "unknown id"},
    };
    for (const Case& c : cases) {
        auto result = InterfaceLoader::loadFile(write("Bad.json", c.text));
        EXPECT_FALSE(result) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
        EXPECT_EQ(controller->printButton, nullptr) << c.name;
        EXPECT_TRUE(wakes.empty()) << c.name;
        EXPECT_EQ(app.mainMenu(), nullptr) << c.name;
        EXPECT_TRUE(app.windows().empty()) << c.name;
    }
    auto missing = InterfaceLoader::loadNamed("Lotvane9", dir.string());
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("Lotvane9.json"), std::string::npos) << missing.error;
}

TEST_F(InterfaceLoaderTest, OwnerIsConnectedAndWokenLast) {
    struct Owner : Object {
        Window* window = nullptr;
        std::vector<std::string>* log = nullptr;
        void declareConnections(Connections& c) override { c.outlet("window", window); }
        void awakeFromNib() override { log->push_back("owner"); }
    } owner;
    owner.log = &wakes;
    auto result = InterfaceLoader::loadString(
        R"({"objects": [{"id": "ctl", "class": "TestController"}],
            "windows": [{"id": "w", "title": "W"}],
            "owner": {"outlets": {"window": "w"}}})",
        &owner);
    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(owner.window, result.window("w"));
    EXPECT_EQ(wakes, (std::vector<std::string>{"controller", "owner"}));
    // Without an owner the same file cannot load.
    EXPECT_FALSE(InterfaceLoader::loadString(R"({"windows": [{"id": "w2"}], "owner": {"outlets": {"window": "w2"}}})"));
}

}  // namespace
