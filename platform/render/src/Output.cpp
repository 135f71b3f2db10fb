/*
 * Writes a job as a PDF or PostScript file: the sheets are drawn into a temporary file, which is
 * moved to the path only after drawing has succeeded. Both public functions pass their format to
 * the same helper, so they fail alike.
 */
#include "render/Output.h"

#include "Renderer.h"
#include "foundation/AtomicFile.h"

namespace render {

namespace {

bool writeFile(Format format, const std::string& path, const JobInfo& job, const std::vector<Page>& pages,
               std::string* error) {
    std::string reason;
    foundation::AtomicFile file;
    if (!file.open(path, &reason)) {
        if (error) *error = reason;
        return false;
    }
    if (!renderJob(format, file.stream(), job, pages, &reason)) {
        if (error) *error = "cannot write \"" + path + "\": " + reason;
        return false;
    }
    // Replacing is allowed, so a second output to the same path overwrites the first.
    if (!file.commit(path, true, &reason)) {
        if (error) *error = reason;
        return false;
    }
    return true;
}

}  // namespace

bool writePdf(const std::string& path, const JobInfo& job, const std::vector<Page>& pages, std::string* error) {
    return writeFile(Format::Pdf, path, job, pages, error);
}

bool writePostScript(const std::string& path, const JobInfo& job, const std::vector<Page>& pages, std::string* error) {
    return writeFile(Format::PostScript, path, job, pages, error);
}

}  // namespace render
