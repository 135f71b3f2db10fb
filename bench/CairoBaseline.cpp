// The baseline of the batch: a program that does nothing but call cairo to
// write the same one-page PDF files the batch writes (letter size, the same
// metadata, slug line, page name, page label and page text in DejaVu Sans),
// one file per document, straight to its file (cairo's own file output, no
// temporary file): the floor of what writing these pages costs. The batch's
// cost is read as a ratio to this.
//
//   cairo_baseline DOCUMENTS FOLDER
//
// Prints "wall_seconds S". Under callgrind (--collect-atstart=no) only the
// writing is counted, as in batch_run.

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "PageDate.h"
#include "Usage.h"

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

bool writeDocument(const std::filesystem::path& folder, int document) {
    const std::string name = "Document " + std::to_string(document) + ".qxp";
    const std::string target = (folder / ("Layout 1_" + std::to_string(document) + ".pdf")).string();
    cairo_surface_t* surface = cairo_pdf_surface_create(target.c_str(), 612, 792);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, name.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "Page layout host 2016");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_SUBJECT, "Output style: Default PDF Output Style");
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_KEYWORDS, "Default PDF Output Style");
    cairo_t* cr = cairo_create(surface);
    cairo_pdf_surface_set_size(surface, 612, 792);
    cairo_pdf_surface_set_page_label(surface, "1");
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    showText(cr, name + " - Layout 1 - Page 1 - " + bench::slugDate(document), 18, 14, 8);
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
    if (argc != 3 || std::atoi(argv[1]) <= 0) {
        std::fprintf(stderr, "usage: cairo_baseline DOCUMENTS FOLDER\n");
        return 2;
    }
    const int documents = std::atoi(argv[1]);
    const std::filesystem::path folder = argv[2];
    std::filesystem::create_directories(folder);
    const bench::Usage usageAtStart = bench::Usage::now();
    CALLGRIND_TOGGLE_COLLECT;
    markSystemCallTrace("measured part begins");
    const auto started = std::chrono::steady_clock::now();
    int written = 0;
    for (int i = 0; i < documents; ++i) written += writeDocument(folder, i) ? 1 : 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    markSystemCallTrace("measured part ends");
    CALLGRIND_TOGGLE_COLLECT;
    const bench::Usage usage = bench::Usage::now().since(usageAtStart);
    std::printf("wall_seconds %.6f\nfiles %d\n", seconds, written);
    usage.print(stdout);
    return written == documents ? 0 : 1;
}
