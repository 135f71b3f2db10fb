// The baseline of the batch: a program that does nothing but call cairo to
// write the same one-page PDF files the batch writes (letter size, the same
// metadata, slug line, page name, page label and page text in DejaVu Sans),
// one file per document, straight to its file (cairo's own file output, no
// temporary file): the floor of what writing these pages costs. The batch's
// cost is read as a ratio to this.
//
//   cairo_baseline [--indesign CREATOR STYLE | --creator CREATOR --clock] [--whole-process] DOCUMENTS FOLDER
//
// By default the pages are the simulated QuarkXPress's (a slug line naming
// the project, layout, page and date, the date the batch benchmark's fixed
// one); --creator names the host version and --clock takes the date from
// the clock, as a host a user starts shows it. With --indesign they are what the
// simulated InDesign exports for a document: no slug line, the document's
// name as title, the InDesign copy's name and version as CREATOR and the PDF
// preset as its output STYLE.
//
// Prints "wall_seconds S". Under callgrind (--collect-atstart=no) only the
// writing is counted, as in batch_run; with --whole-process (and collection
// on) the whole process is, as a user's process of the deliverables is.

#include <cairo-pdf.h>
#include <cairo.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

#include "PageDate.h"
#include "Usage.h"
#include "foundation/ProcessMemory.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

// As the batch marks its measured part for a trace of its system calls.
void markSystemCallTrace(const char* text) {
    [[maybe_unused]] const auto ignored = ::write(-1, text, std::strlen(text));
}

void showText(cairo_t* cr, const std::string& text, double x, double y, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Whose pages are written: the simulated QuarkXPress's (no InDesign
// creator) or the simulated InDesign's.
struct PageStyle {
    std::string indesignCreator;
    std::string indesignStyle;
    std::string quarkCreator = "Page layout host 2016";
    // The slug line's date from the clock, as a host started by a user
    // shows it, not the batch benchmark's fixed date.
    bool clockDate = false;
};

// "12/17/26 04:18" for now, local time.
std::string clockSlugDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%y %H:%M", &local);
    return text;
}

bool writeDocument(const std::filesystem::path& folder, int document, const PageStyle& style) {
    const bool indesign = !style.indesignCreator.empty();
    const std::string name = "Document " + std::to_string(document) + (indesign ? ".indd" : ".qxp");
    const std::string target = (folder / (indesign ? "Document " + std::to_string(document) + ".pdf"
                                                   : "Layout 1_" + std::to_string(document) + ".pdf"))
                                   .string();
    const std::string creator = indesign ? style.indesignCreator : style.quarkCreator;
    const std::string outputStyle = indesign ? style.indesignStyle : "Default PDF Output Style";
    cairo_surface_t* surface = cairo_pdf_surface_create(target.c_str(), 612, 792);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, name.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, creator.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, ("Output style: " + outputStyle).c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_KEYWORDS, outputStyle.c_str());
    cairo_t* cr = cairo_create(surface);
    cairo_pdf_surface_set_size(surface, 612, 792);
    cairo_pdf_surface_set_page_label(surface, "1");
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    if (!indesign)
        showText(cr, name + " - Layout 1 - Page 1 - " + (style.clockDate ? clockSlugDate() : bench::slugDate(document)),
                 18, 14, 8);
    showText(cr, "1", 36, 60, 18);
    showText(cr, "Page of document " + std::to_string(document), 72, 144, 24);
    cairo_show_page(cr);
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool finished = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return drawn && finished;
}

}  // namespace

int main(int argc, char** argv) {
    // The floor is a process of the same platform as the hosts': its
    // allocator keeps freed memory for reuse as theirs does, so that neither
    // side pays for giving the PDF writer's buffers back to the system after
    // every file.
    mallopt(M_TRIM_THRESHOLD, foundation::kTrimThreshold);
    mallopt(M_MMAP_THRESHOLD, foundation::kMmapThreshold);
    PageStyle style;
    bool wholeProcess = false;
    for (bool options = true; options && argc > 1;) {
        if (std::strcmp(argv[1], "--indesign") == 0 && argc > 3) {
            style.indesignCreator = argv[2];
            style.indesignStyle = argv[3];
            argc -= 3;
            argv += 3;
        } else if (std::strcmp(argv[1], "--creator") == 0 && argc > 2) {
            style.quarkCreator = argv[2];
            argc -= 2;
            argv += 2;
        } else if (std::strcmp(argv[1], "--clock") == 0) {
            style.clockDate = true;
            --argc;
            ++argv;
        } else if (std::strcmp(argv[1], "--whole-process") == 0) {
            wholeProcess = true;
            --argc;
            ++argv;
        } else {
            options = false;
        }
    }
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr,
                     "usage: cairo_baseline [--indesign CREATOR STYLE | --creator CREATOR --clock] [--whole-process] "
                     "DOCUMENTS FOLDER\n");
        return 2;
    }
    const int documents = std::atoi(argv[1]);
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    const bench::Usage usageAtStart = bench::Usage::now();
    if (!wholeProcess) CALLGRIND_TOGGLE_COLLECT;
    markSystemCallTrace("measured part begins");
    const auto started = std::chrono::steady_clock::now();
    int written = 0;
    for (int i = 0; i < documents; ++i) written += writeDocument(folder, i, style) ? 1 : 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    markSystemCallTrace("measured part ends");
    if (!wholeProcess) CALLGRIND_TOGGLE_COLLECT;
    const bench::Usage usage = bench::Usage::now().since(usageAtStart);
    std::printf("wall_seconds %.6f\nfiles %d\n", seconds, written);
    usage.print(stdout);
    return written == documents ? 0 : 1;
}
