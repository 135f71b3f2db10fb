#include "indesign9/Profiles.h"

#include "indesign9/PanelsScriptApplication.h"
#include "indesign9/Window.h"
#include "profiles9/Profiles.h"
#include "scriptbridge/InDesignScript.h"
#include "scriptbridge/ScriptState.h"

namespace indesign9 {

namespace {

// The names and the slug show the document the run outputs.
std::string batchDocumentName() { return scriptbridge::G_BATCHDOCUMENT.name; }

}  // namespace

engine::NamingComponentTable lotvane9IDNamingComponents() {
    using K = engine::NamingComponentKind;
    engine::NamingComponentTable table;
    table.items = {
        {0, K::none},       {kComponentDocumentName, K::projectName},  {4, K::fileSequence},
        {5, K::pageRange},  {kComponentSerialNumber, K::serialNumber}, {8, K::userName},
        {10, K::extension}, {kComponentCustomText, K::customText},
    };
    // The other items are separator lines: choosing one changes nothing.
    table.unlisted = K::separator;
    table.projectSample = "[Document]";
    table.documentExtension = ".indd";
    table.outputTypeExtensions = {".ps", ".pdf", ".idml"};
    return table;
}

engine::SettingsProfile lotvane9IDSettingsProfile() {
    engine::SettingsProfile profile = engine::lotvaneSettingsProfile(kLotvane9IDBundleIdentifier);
    auto set = [&profile](const std::string& key, const foundation::Value& value) {
        for (engine::SettingDefinition& setting : profile.settings)
            if (setting.key == key) setting.defaultValue = value;
    };
    set("windowHeight", kMinimumWindowHeight);
    // The application has no menu shortcut.
    set("menuKeystrokeType", 0);
    // Document name, "_", serial number, extension.
    const int components[4] = {kComponentDocumentName, kComponentCustomText, kComponentSerialNumber, 10};
    for (const char* prefix : {"rename", "save"})
        for (int i = 0; i < 4; ++i) set(std::string(prefix) + "FileType" + std::to_string(i + 1), components[i]);
    // PostScript, PDF or IDML.
    for (engine::SettingDefinition& setting : profile.settings)
        if (setting.key == "saveOutputType") setting.maximum = kIdmlOutputType;
    return profile;
}

engine::PanelProfile lotvane9IDPanelProfile() {
    engine::PanelProfile p = profiles9::lotvane9PanelProfile();
    p.bundleIdentifier = kLotvane9IDBundleIdentifier;
    p.minimumWidth = kMinimumWindowWidth;
    p.minimumHeight = kMinimumWindowHeight;
    // The window is the application's own: closing it quits, no modal
    // session has to be ended.
    p.usesWindowClosedTimer = false;
    p.showsStandardAboutPanel = true;
    // Documents and presets come through the script, one document per unit.
    p.namingComponents = lotvane9IDNamingComponents();
    p.pageNamesAfterMasterPages = false;
    p.outputDocumentName = batchDocumentName;
    p.documentPageCount = [] { return static_cast<int>(scriptbridge::G_BATCHDOCUMENT.pageCount); };
    p.documentPageName = [](int page) { return scriptbridge::script::getFullPageNameExtended(page); };
    p.pdfStyleLabel = "PDF Preset:";
    p.printStyleLabel = "Print Preset:";
    p.stylesFromHost = false;
    p.packageOutputType = kIdmlOutputType;
    p.copiesOnlyWhilePrinting = true;
    p.printerFieldText = assignedPrinterText;
    // Add, -, Remove, Remove All, -, Open, Show in Finder.
    p.contextMenuSelectionItems = {2, 5, 6};
    p.folderPathRefreshesOthers = false;
    // The preferences first, then the others in the engine's order.
    using engine::Panel;
    p.panelLoadOrder = {Panel::preferences,   Panel::sourceDocuments, Panel::destinationFolder,
                        Panel::pages,         Panel::preflight,       Panel::customSlug,
                        Panel::renameAtPrint, Panel::saveToFile,      Panel::output};
    return p;
}

engine::EngineProfiles lotvane9IDEngineProfiles() {
    // Until the application's own defaults, texts and status table are
    // made, the run and the panels speak as the generation-9 build does, in
    // the application's own domain.
    engine::EngineProfiles profiles = profiles9::lotvane9EngineProfiles();
    profiles.settings = lotvane9IDSettingsProfile();
    profiles.customSlug.wholeDocuments = true;
    profiles.customSlug.outputDocumentName = batchDocumentName;
    profiles.panels = lotvane9IDPanelProfile();
    profiles.printRun.bundleIdentifier = kLotvane9IDBundleIdentifier;
    profiles.userGuide.bundleIdentifier = kLotvane9IDBundleIdentifier;
    // The preflight's own texts as the QuarkXPress builds spell them; the
    // rows come from the script's checks, not from the rules.
    profiles.preflight.hostName = "InDesign";
    profiles.preflight.rules = {};
    return profiles;
}

}  // namespace indesign9
