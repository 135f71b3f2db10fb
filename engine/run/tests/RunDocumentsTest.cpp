// Finding and opening a run's documents in a fake host.

#include "engine/run/RunDocuments.h"

#include <gtest/gtest.h>

#include "FakeOutputHost.h"
#include "TestStatuses.h"

namespace {

using enginetest::FakeOutputHost;
using enginetest::simpleProject;
namespace status = enginetest::status;

// Checks the returned status together with the calls the host received. The call list tells two
// failures apart: the broken file was handed to the host and refused, while a missing file, an
// empty path or a wrong kind is turned down before any open call.
TEST(RunDocuments, OpeningGivesTheStatusOfEachKindOfFile) {
    const struct {
        const char* what;
        const char* path;
        bool suppressWarnings;
        long status;
        std::vector<std::string> calls;
    } cases[] = {
        {"a document", "/d/A.qxp", false, status::ok, {"open /d/A.qxp for output"}},
        {"a document without warnings", "/d/A.qxp", true, status::ok, {"open /d/A.qxp for output without warnings"}},
        {"one the host fails to open",
         "/d/Broken.qxp",
         true,
         status::openFailed,
         {"open /d/Broken.qxp for output without warnings"}},
        {"no file", "/d/Gone.qxp", true, status::openFailed, {}},
        {"no path", "", true, status::openFailed, {}},
        {"not the host's", "/d/notes.txt", true, status::notHostDocument, {}},
        {"a type the host cannot tell", "/d/odd", true, status::notHostDocument, {}},
        {"a library", "/d/Logos.qxl", true, status::library, {}},
        {"a book", "/d/Manual.qxb", true, status::book, {}},
    };
    for (const auto& c : cases) {
        // A new host for each case, because calls and open documents pile up in it.
        FakeOutputHost host;
        host.addFile("/d/A.qxp", simpleProject("A.qxp"));
        host.addFile("/d/Broken.qxp", simpleProject("Broken.qxp"));
        // Set after addFile(), which stores the file with openFails off.
        host.files["/d/Broken.qxp"].openFails = true;
        host.addFile("/d/notes.txt", {}, engine::HostFileKind::notHostFile);
        host.addFile("/d/odd", {}, engine::HostFileKind::unknown);
        host.addFile("/d/Logos.qxl", {}, engine::HostFileKind::library);
        host.addFile("/d/Manual.qxb", {}, engine::HostFileKind::book);
        EXPECT_EQ(engine::openDocumentForOutput(host, c.path, c.suppressWarnings, enginetest::testStatusTable()),
                  c.status)
            << c.what;
        EXPECT_EQ(host.calls, c.calls) << c.what;
        // Only a successful open may leave a document behind; a failed one must leave the list
        // empty.
        EXPECT_EQ(host.openDocumentNames().size(), c.status == status::ok ? 1u : 0u) << c.what;
    }
}

// The file of a document can be read only while it is current, so a search has to switch documents
// and then restore the first one. The untitled document in the middle has no path and must be
// passed over, not end the search.
TEST(RunDocuments, TheSearchLeavesTheCurrentDocumentCurrent) {
    FakeOutputHost host;
    const auto a = host.addOpenDocument(simpleProject("A.qxp"), "/d/A.qxp");
    host.addOpenDocument(simpleProject("Untitled"));
    const auto c = host.addOpenDocument(simpleProject("C.qxp"), "/d/C.qxp");
    // Adding C made it current; going back to A puts the wanted document away from the starting
    // point.
    host.makeDocumentCurrent(a);
    EXPECT_EQ(engine::findOpenDocument(host, "/d/C.qxp"), c);
    EXPECT_EQ(host.current, a);
    EXPECT_EQ(engine::findOpenDocument(host, "/d/c.qxp"), engine::kNoDocument) << "paths compare exactly";
    EXPECT_EQ(host.current, a);

    // A host without file objects: nothing is found, and the search gives
    // up without leaving the first document it tried current.
    host.makeDocumentCurrent(c);
    // From here currentDocumentFile() fails even for C, whose path matched above.
    host.fileObjectsFail = true;
    EXPECT_EQ(engine::findOpenDocument(host, "/d/C.qxp"), engine::kNoDocument);
    EXPECT_EQ(host.current, c);
}

}  // namespace
