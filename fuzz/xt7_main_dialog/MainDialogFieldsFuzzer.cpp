// The text fields of the generation-7 (or, built with LOTVANE_MAIN_DIALOG_6,
// generation-6) XTension's main dialog, typed into by the scripted user in
// the simulated QuarkXPress, then stored with Save Settings. The host and
// the XTension start once; each input opens the dialog anew, as the user
// does, so the settings file carries over from input to input.
//
// Input: edits separated by NUL bytes, at most eight: a field byte (which
// of the dialog's text fields, modulo their number), then the text typed
// over the field's text one character at a time. Bytes below 0x20 are left
// out (a Return would press Print); bytes from 0x80 stand for characters
// outside ASCII, some without a Mac Roman form.
//
// Properties, from a model of the dialog's rules written from its
// description: a numeric field keeps the last value its text held that was
// a whole number within the field's range (the stored value is unchanged
// when none was); a naming component's text (its field shows only for a
// custom text, which the harness chooses first, as the user must) is
// stored as typed, in Mac Roman, and the component stays a custom text; the
// slug text and the page-range text are stored as typed; the page selection
// is the radio clicked last; the copies start at 1 at every opening;
// whatever was typed, the saved settings pass the record's own damage check,
// and no step of the dialog fails.

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/User.h"
#include "cocoa/Application.h"
#include "foundation/Fixed.h"
#include "foundation/MacRoman.h"
#include "foundation/ProcessReset.h"
#include "foundation/Strings.h"
#include "qxp/SettingsDump.h"
#include "qxphost/Host.h"
#include "xtension7/SettingsLayout.h"
#include "xtension7/SettingsRecord.h"

namespace {

#ifdef LOTVANE_MAIN_DIALOG_6
constexpr int kGeneration = 6;
constexpr const char* kHostVersion = "8";
constexpr const char* kBundle = "Corvel Lotvane 6.xnt";
constexpr std::int32_t kCustomText = 12;
#else
constexpr int kGeneration = 7;
constexpr const char* kHostVersion = "9";
constexpr const char* kBundle = "Corvel Lotvane 7.xnt";
constexpr std::int32_t kCustomText = 14;
#endif

const xtension7::SettingsGeneration& settingsGeneration() {
    return kGeneration == 6 ? xtension7::generation6Settings() : xtension7::generation7Settings();
}

// What must be on (or off) before a field can be typed into.
enum class Needs { preflightResolution, rename, save, saveOff, slugText, fromTo, rangeText };
enum class Kind { number, namingText, text };

struct Field {
    int item;
    Kind kind;
    const char* setting;
    Needs needs;
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    int component = 0;    // a naming text's component, from 1
    bool serial = false;  // shown only while a component is the serial number
};

std::vector<Field> fields() {
    std::vector<Field> f = {
        {211, Kind::number, "preflightMinimumResolution", Needs::preflightResolution, 10, 5000},
        {322, Kind::number, "renameSerialStart", Needs::rename, 0, 9999, 0, true},
        {324, Kind::number, "renameSerialStep", Needs::rename, 1, 99, 0, true},
        {308, Kind::number, "renameSerialDigits", Needs::rename, 0, 99},
        {426, Kind::number, "saveSerialStart", Needs::save, 0, 9999, 0, true},
        {428, Kind::number, "saveSerialStep", Needs::save, 1, 99, 0, true},
        {408, Kind::number, "saveSerialDigits", Needs::save, 0, 99},
        {520, Kind::text, "slugCustomText", Needs::slugText},
    };
    const int components = kGeneration == 6 ? 3 : 4;
    const int renameTexts[] = {301, 303, 305, 327};
    const int saveTexts[] = {401, 403, 405, 433};
    for (int i = 0; i < components; ++i) {
        f.push_back({renameTexts[i], Kind::namingText, "rename", Needs::rename, 0, 0, i + 1});
        f.push_back({saveTexts[i], Kind::namingText, "save", Needs::save, 0, 0, i + 1});
    }
    if (kGeneration == 6) {
        f.push_back({702, Kind::number, "firstPage", Needs::fromTo, 1, 2000});
        f.push_back({704, Kind::number, "lastPage", Needs::fromTo, 1, 2000});
        f.push_back({705, Kind::number, "copies", Needs::saveOff, 1, 999});
    } else {
        f.push_back({703, Kind::number, "firstPage", Needs::fromTo, 1, 2000});
        f.push_back({705, Kind::number, "lastPage", Needs::fromTo, 1, 2000});
        f.push_back({706, Kind::number, "copies", Needs::saveOff, 1, 999});
        f.push_back({707, Kind::text, "pageRangeText", Needs::rangeText});
    }
    return f;
}

std::string bundlePath() { return std::string(LOTVANE_BUNDLE_DIR) + "/" + kBundle; }

// The XTension's settings file, named in its resources.
std::string settingsPath(const qxphost::Host& host) {
    return host.preferencesFolder() + "/" + qxp::settingsFileNameOf({bundlePath()});
}

// The stored settings: the file when it is sound, else the defaults (as the
// XTension loads them). Read into `record`, whose storage is kept.
void readStored(const std::string& path, xtension7::SettingsRecord& record, bool& sound) {
    static std::vector<std::uint8_t> bytes;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    bytes.resize(in ? static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const xtension7::SettingsGeneration& g = settingsGeneration();
    sound = !bytes.empty() && !xtension7::SettingsRecord::damageOf(g, *g.record, bytes);
    if (sound) {
        std::copy(bytes.begin(), bytes.end(), record.mutableBytes().begin());
    } else {
        record.storeDefaults();
    }
}

xtension7::SettingsRecord& scratchRecord(int which) {
    const xtension7::SettingsGeneration& g = settingsGeneration();
    static xtension7::SettingsRecord records[2] = {{g, *g.record}, {g, *g.record}};
    return records[which];
}

qxphost::Host& host() {
    static std::unique_ptr<qxphost::Host> made = [] {
        fuzz::scratchHome();
        foundation::resetProcess();
        qxphost::HostOptions options;
        options.version = kHostVersion;
        auto h = std::make_unique<qxphost::Host>(options);
        cocoa::Application& app = cocoa::Application::shared();
        app.setIdentity(h->profile().productName, "com.quark.QuarkXPress", h->applicationFolder());
        app.finishLaunching();
        const auto loaded = h->loadXTension(bundlePath());
        if (!loaded.loaded()) {
            std::fprintf(stderr, "the XTension did not load: %s\n", loaded.message.c_str());
            std::abort();
        }
        h->buildMenus();
        return h;
    }();
    return *made;
}

// The byte as a character typed: ASCII as it is, the rest as characters
// beyond ASCII (Latin-1 letters, which Mac Roman has, and Latin Extended-A,
// which it mostly lacks).
std::string typed(std::string_view bytes) {
    std::u16string units;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7F) continue;
        units.push_back(b < 0x80   ? b
                        : b < 0xC0 ? static_cast<char16_t>(0xC0 + b - 0x80)
                                   : static_cast<char16_t>(0x100 + b - 0xC0));
    }
    return foundation::utf8FromUtf16(units);
}

// The characters of a UTF-8 text, as the user types them.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

// A whole number with an optional sign, blanks around it allowed, within
// 32 bits and the range.
bool numberIn(const std::string& text, const Field& f, std::int32_t& value) {
    const std::optional<std::int32_t> number = fuzz::wholeNumberModel(text);
    if (!number || *number < f.minimum || *number > f.maximum) return false;
    value = *number;
    return true;
}

struct Edit {
    const Field* field;
    std::string text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<Field> all = fields();
    qxphost::Host& h = host();
    automation::User& user = automation::User::shared();
    const std::string path = settingsPath(h);
    bool sound = false;
    xtension7::SettingsRecord& expected = scratchRecord(0);
    readStored(path, expected, sound);

    std::vector<Edit> edits;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && edits.size() < 8) {
        const std::size_t end = rest.find('\0');
        const std::string_view piece = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (piece.empty()) continue;
        edits.push_back({&all[static_cast<unsigned char>(piece[0]) % all.size()], typed(piece.substr(1))});
    }

    // The dialog's state as the edits need it, kept in the model record: the
    // switches, and the naming pop-ups (a component's text field shows only
    // for a custom text, the serial fields only while a component is the
    // serial number).
    const auto step = [&user](const std::string& what, std::function<void(automation::User&)> act) {
        user.enqueue(what, std::move(act));
    };
    const auto ensure = [&](const char* setting, bool want, const char* item, bool pictureSwitch) {
        if (expected.flag(setting) == want) return;
        if (pictureSwitch) {
            step(std::string("switch ") + item, [item](automation::User& u) { u.click(item); });
        } else {
            step(std::string("check ") + item, [item, want](automation::User& u) { u.setCheckBox(item, want); });
        }
        expected.setFlag(setting, want);
    };
    const auto choose = [&](const std::string& block, int component, std::int32_t type, const char* title) {
        const std::string field = block + "Component" + std::to_string(component) + "Type";
        if (expected.number(field) == type) return;
        const int popUp =
            (block == "rename" ? 300 : 400) + (component == 4 ? 26 + (block == "save" ? 6 : 0) : 2 * component);
        const std::string item = std::to_string(popUp);
        step("choose " + std::string(title) + " in " + item,
             [item, t = std::string(title)](automation::User& u) { u.choose(item, t); });
        expected.setNumber(field, type);
    };
    const int components = kGeneration == 6 ? 3 : 4;
    std::int32_t selection = expected.number("pageSelection");
    step("open the dialog", [](automation::User& u) { u.chooseMenuItem("File/Corvel Lotvane..."); });
    // Copies start at 1 whenever the dialog opens.
    expected.setNumber("copies", foundation::IntToFixed(1));
    for (const Edit& e : edits) {
        const Field& f = *e.field;
        const std::string block = f.needs == Needs::rename ? "rename" : "save";
        switch (f.needs) {
            case Needs::preflightResolution:
                ensure("preflightOn", true, "200", true);
                ensure("preflightCheck9", true, "210", false);
                break;
            case Needs::rename: ensure("renameOn", true, "300", true); break;
            case Needs::save: ensure("saveOn", true, "400", true); break;
            case Needs::saveOff: ensure("saveOn", false, "400", true); break;
            case Needs::slugText:
                ensure("slugOn", true, "500", true);
                ensure("slugCustomTextOn", true, "519", false);
                break;
            case Needs::fromTo:
                step("from-to", [](automation::User& u) { u.click("701"); });
                selection = 1;
                break;
            case Needs::rangeText:
                step("page range", [](automation::User& u) { u.click("702"); });
                selection = 2;
                break;
        }
        if (f.kind == Kind::namingText) choose(block, f.component, kCustomText, "Custom Text");
        if (f.serial) {
            bool serial = false;
            for (int i = 1; i <= components; ++i)
                serial = serial || expected.number(block + "Component" + std::to_string(i) + "Type") == 8;
            if (!serial) choose(block, components, 8, "Serial Number");
        }
        const std::string item = std::to_string(f.item);
        step("type into " + item, [item, text = e.text](automation::User& u) { u.replaceText(item, text); });

        // The model: each character typed is one change of the field, and
        // the dialog reads the field at every change.
        std::vector<std::string> states;
        std::string shown;
        for (const std::string& c : characters(e.text)) states.push_back(shown += c);
        if (states.empty()) states.emplace_back();
        for (const std::string& state : states) {
            if (f.kind == Kind::number) {
                std::int32_t value = 0;
                if (numberIn(state, f, value)) expected.setNumber(f.setting, foundation::IntToFixed(value));
            } else if (f.kind == Kind::text) {
                expected.setText(f.setting, foundation::macRomanFromUtf8(state));
            } else {
                const std::string n = std::to_string(f.component);
                const std::string textField = std::string(f.setting) + "CustomText" + n;
                const std::string macRoman = foundation::macRomanFromUtf8(state);
                if (macRoman != expected.text(textField)) {
                    expected.setText(textField, macRoman);
                    expected.setNumber(std::string(f.setting) + "Component" + n + "Type", kCustomText);
                }
            }
        }
    }
    step("Save Settings", [](automation::User& u) { u.click("3"); });

    try {
        cocoa::Application::shared().run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "a step of the dialog failed: %s\n", e.what());
        FUZZ_CHECK(!"a step of the dialog failed");
    }
    FUZZ_CHECK(user.pendingStepCount() == 0);

    xtension7::SettingsRecord& saved = scratchRecord(1);
    readStored(path, saved, sound);
    FUZZ_CHECK(sound);
    for (const Edit& e : edits) {
        const Field& f = *e.field;
        if (f.kind == Kind::namingText) {
            const std::string n = std::to_string(f.component);
            const std::string text = std::string(f.setting) + "CustomText" + n;
            const std::string type = std::string(f.setting) + "Component" + n + "Type";
            FUZZ_CHECK(saved.text(text) == expected.text(text));
            FUZZ_CHECK(saved.number(type) == expected.number(type));
        } else if (f.kind == Kind::text) {
            FUZZ_CHECK(saved.text(f.setting) == expected.text(f.setting));
        } else {
            FUZZ_CHECK(saved.number(f.setting) == expected.number(f.setting));
        }
    }
    FUZZ_CHECK(saved.number("copies") == expected.number("copies"));
    FUZZ_CHECK(saved.number("pageSelection") == selection);
    user.reset();
    return 0;
}
