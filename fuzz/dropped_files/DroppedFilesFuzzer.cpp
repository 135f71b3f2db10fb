// File names dropped on the document list. The first byte picks the list's
// sort order; the rest is the dropped paths, separated by NUL bytes. A path
// not starting with "/" is taken inside a scratch folder of documents that
// holds ordinary names, a name with a line break, a name that is not UTF-8,
// a name of the longest length a file may have, a folder and a nested file;
// a path may also climb out with "..". Every path is dropped twice, in two
// drops, so that the second must add nothing.
//
// Properties: the list holds only existing files that were dropped (in
// their normal form), each once, also when two texts name the same file
// through "." or ".."; dropping the same again adds nothing; with a sort
// order the file names are in that order, case-insensitively; the list is
// saved in the preference store and, read back in a fresh process state, is
// the same list.

#include "FuzzSupport.h"

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "cf/Preferences.h"
#include "cocoa/Pasteboard.h"
#include "cocoa/TableView.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/panels/LotvaneSourceDocuments.h"
#include "engine/core/SettingsTable.h"
#include "foundation/ProcessReset.h"
#include "foundation/Strings.h"

namespace {

namespace fs = std::filesystem;

const char* const kDomain = "com.example.fuzz.documents";

const std::string& documentsFolder() {
    static const std::string folder = [] {
        const std::string docs = fuzz::scratchHome() + "/docs";
        fs::create_directories(docs + "/sub");
        fs::create_directories(docs + "/folder.qxp");
        for (const std::string& name : std::vector<std::string>{"a.qxp", "A.qxp", "b.qxp", "new\nline.qxp", "\xFF\xFE.qxp", "sub/c.qxp",
                                       "caf\xC3\xA9.qxp", "cafe\xCC\x81.qxp", std::string(255, 'x')})
            std::ofstream(docs + "/" + name) << "x";
        return docs;
    }();
    return folder;
}

// The path without "." and ".." parts or a trailing "/".
std::string normal(const std::string& path) {
    std::string n = fs::path(path).lexically_normal().string();
    while (n.size() > 1 && n.back() == '/') n.pop_back();
    return n;
}

// The order of two file names, case-insensitively over Unicode, in code
// point order: below 0 when `a` goes first.
int caseFoldedOrder(const std::string& a, const std::string& b) {
    const std::u16string ua = foundation::utf16FromUtf8(a);
    const std::u16string ub = foundation::utf16FromUtf8(b);
    UErrorCode status = U_ZERO_ERROR;
    return u_strCaseCompare(ua.data(), static_cast<int32_t>(ua.size()), ub.data(), static_cast<int32_t>(ub.size()),
                            U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER, &status);
}

void useProfile() { engine::LotvaneGlobals::setProfile(engine::lotvaneSettingsProfile(kDomain)); }

std::vector<std::string> listPaths() {
    std::vector<std::string> paths;
    for (const auto& entry : engine::LotvaneGlobals::fileList()) {
        const foundation::Value* path = entry.find("filePath");
        FUZZ_CHECK(path != nullptr && path->isString());
        paths.push_back(path->stringValue());
    }
    return paths;
}

void drop(const std::vector<std::string>& paths) {
    cocoa::Pasteboard& board = cocoa::Pasteboard::drag();
    board.declareTypes({cocoa::FilenamesPboardType});
    board.setFileNames(paths);
    cocoa::DraggingInfo info(board, nullptr, cocoa::DragOperationCopy);
    cocoa::TableView table;
    engine::LotvaneSourceDocuments& documents = engine::LotvaneSourceDocuments::sourceDocumentsInstance();
    documents.validateDrop(table, info, 0, cocoa::TableViewDropOperation::on);
    FUZZ_CHECK(documents.acceptDrop(table, info, -1, cocoa::TableViewDropOperation::on));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    documentsFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const long sortOrder = data[0] % 3;
    std::vector<std::string> dropped;
    std::string rest = fuzz::text(data + 1, size - 1);
    for (std::size_t start = 0; start <= rest.size() && dropped.size() < 64;) {
        const std::size_t end = std::min(rest.find('\0', start), rest.size());
        std::string path = rest.substr(start, end - start);
        if (path.empty() || path[0] != '/') path = documentsFolder() + "/" + path;
        dropped.push_back(std::move(path));
        start = end + 1;
    }

    useProfile();
    engine::LotvaneGlobals::setFileListValue({});
    engine::GlobalsAccess().setGlobal(foundation::Value(sortOrder), "sortOrder");
    drop(dropped);
    const std::vector<std::string> first = listPaths();
    drop(dropped);
    const std::vector<std::string> paths = listPaths();
    FUZZ_CHECK(paths.size() == first.size());

    std::set<std::string> droppedNormal;
    for (const std::string& path : dropped) droppedNormal.insert(normal(path));
    std::set<std::string> seen;
    for (const std::string& path : paths) {
        FUZZ_CHECK(droppedNormal.count(path) == 1);
        std::error_code ec;
        FUZZ_CHECK(fs::is_regular_file(path, ec));
        FUZZ_CHECK(seen.insert(normal(path)).second);
    }
    FUZZ_CHECK(engine::GlobalsAccess::intGlobal("fileListCount") == static_cast<std::int64_t>(paths.size()));
    if (sortOrder != 0)
        for (std::size_t i = 1; i < paths.size(); ++i) {
            const int order = caseFoldedOrder(fs::path(paths[i - 1]).filename().string(),
                                              fs::path(paths[i]).filename().string());
            FUZZ_CHECK(sortOrder == 1 ? order <= 0 : order >= 0);
        }

    engine::LotvaneGlobals().saveAllGlobalsToDisk();
    foundation::resetProcess();
    useProfile();
    engine::LotvaneGlobals().loadFileListGlobals();
    FUZZ_CHECK(listPaths() == paths);
    foundation::resetProcess();
    return 0;
}
