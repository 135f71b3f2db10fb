// The generation-7 and generation-6 settings file as the XTension reaches it
// in the host: through the host's preferences-file, string and error groups
// (HostPreferencesFolder over the simulated QuarkXPress), onto a real file in
// the host's preferences folder, where the host's own rules (one file
// replaced whole at close) apply. The first input byte chooses the generation
// (bit 0: generation 6) and how the file is made from the rest (bits 1-2,
// Xt7RecordModel.h: as it is, repeated to the record's length, or patches on
// a sound record); bit 3 leaves a stale "<name>.saving" file beside it.
//
// Properties: the load takes the file exactly when it passes the documented
// range checks of the record, otherwise the defaults; the host reports no
// error; a save leaves exactly the record's bytes as
// the file and no temporary file; loading it back gives the same record.

#include "FuzzSupport.h"
#include "Xt7RecordModel.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/FileIO.h"
#include "qxphost/Host.h"
#include "xdk/FuncGroups.h"
#include "xdk/PrefsFileGroup.h"
#include "xtension7/HostPreferencesFolder.h"
#include "xtension7/UserPrefs.h"

namespace {

namespace fs = std::filesystem;

template <class Group>
const Group& group(const qxphost::Host& host) {
    const xdk::FuncGroupHeader* header = host.funcGroup(Group::kGroupID);
    if (header == nullptr) ::fuzz::propertyFailed("the host offers the group", __FILE__, __LINE__);
    return *reinterpret_cast<const Group*>(header);
}

struct HostFolder {
    std::string path;
    std::unique_ptr<qxphost::Host> host;
    std::unique_ptr<xtension7::HostPreferencesFolder> folder;
};

HostFolder& hostFolder() {
    static HostFolder made = [] {
        HostFolder h;
        h.path = fuzz::scratchHome() + "/Preferences";
        qxphost::HostOptions options;
        options.version = "9";
        options.preferencesFolder = h.path;
        h.host = std::make_unique<qxphost::Host>(options);
        h.folder = std::make_unique<xtension7::HostPreferencesFolder>(group<xdk::XTStringGroup>(*h.host),
                                                                      group<xdk::XTPrefsFileGroup>(*h.host),
                                                                      group<xdk::XTErrorGroup>(*h.host));
        return h;
    }();
    return made;
}

void writeFile(const std::string& path, const fuzz::Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool holds(const std::string& path, std::span<const std::uint8_t> bytes) {
    const auto file = foundation::readWholeFile(path, 8u << 20);
    return file && std::equal(file->begin(), file->end(), bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::Bytes file;
    static fuzz::Bytes expected;
    static int generationInUse = 0;
    if (size == 0) return 0;
    HostFolder& h = hostFolder();
    const xtension7::SettingsGeneration& g =
        (data[0] & 1) ? xtension7::generation6Settings() : xtension7::generation7Settings();
    fuzz::fileFrom((data[0] >> 1) % 3, data + 1, size - 1, g, file);

    const bool sound = fuzz::recordIsSound(g, file);
    if (sound) {
        expected = file;
        if (const auto* handle = g.record->find("pageRangeHandle"))
            std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(handle->offset), handle->width, 0);
    }

    xtension7::setPreferencesFolder(h.folder.get());
    xtension7::setPreferencesFileName("Corvel Lotvane 7.0 Prefs");
    if (generationInUse != g.generation) {
        xtension7::useSettingsGeneration(g);
        generationInUse = g.generation;
    }
    fs::remove_all(h.path);
    fs::create_directories(h.path);
    const std::string path = h.path + "/" + xtension7::preferencesFileName();
    const std::string saving = h.path + "/" + xtension7::preferencesSavingFileName();
    writeFile(path, file);
    if (data[0] & 8) writeFile(saving, fuzz::Bytes{1, 2, 3});
    const std::size_t reportsBefore = h.host->reportedErrors().size();

    auto& prefs = xtension7::G_USERPREFS();
    std::fill(prefs.mutableBytes().begin(), prefs.mutableBytes().end(), 0);
    xtension7::LoadUserPreferences();
    const fuzz::Bytes& wanted = sound ? expected : fuzz::defaultsOf(g);
    FUZZ_CHECK(std::equal(prefs.bytes().begin(), prefs.bytes().end(), wanted.begin(), wanted.end()));
    FUZZ_CHECK(!xtension7::CheckPrefRecordForCorruption());

    FUZZ_CHECK(xtension7::SaveUserPreferences() == carbon::noErr);
    FUZZ_CHECK(holds(path, wanted));
    FUZZ_CHECK(!fs::exists(saving));
    std::fill(prefs.mutableBytes().begin(), prefs.mutableBytes().end(), 0);
    xtension7::LoadUserPreferences();
    FUZZ_CHECK(std::equal(prefs.bytes().begin(), prefs.bytes().end(), wanted.begin(), wanted.end()));
    FUZZ_CHECK(h.host->reportedErrors().size() == reportsBefore);
    return 0;
}
