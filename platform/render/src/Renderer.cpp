#include "Renderer.h"

#include "TextSafety.h"
#include "render/Output.h"

#include <algorithm>
#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <memory>

namespace render {

namespace {

// cairo works in 24.8 fixed point internally; keeping coordinates and sizes
// well inside that range keeps a wild value from putting the drawing into
// an error state.
constexpr double kMaxCoordinate = 1.0e5;
constexpr double kMaxFontSize = 5000;
constexpr double kMinFittedFontSize = 0.1;
constexpr double kMinScale = 0.01, kMaxScale = 100;
// "%%Title: " plus the string literal must fit cairo's 255-byte comment limit.
constexpr std::size_t kMaxDscComment = 255;

// A TrueType face: cairo's PostScript output of CFF faces (which is what
// "Helvetica" resolves to on most systems) loses memory on every job, and
// DejaVu Sans also covers far more of Unicode.
constexpr char kFontFamily[] = "DejaVu Sans";

// cairo and fontconfig keep font caches for the life of the process, and
// fontconfig stores its pointers as offsets that a leak checker cannot
// follow. Once anything has been drawn, the caches are released when the
// process ends, so that a sanitizer run reports only real leaks. The
// release is an exit handler registered at the first drawing, not a static
// destructor: a leak checker linked into the program itself looks as the
// program's own statics are finalised, before those of this library.
// Without a leak checker in the program the release would only cost time at
// every exit (the system takes the memory back anyway), so it is left out.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLeakCheckerLinked = true;
#elif defined(__has_feature)
constexpr bool kLeakCheckerLinked = __has_feature(address_sanitizer);
#else
constexpr bool kLeakCheckerLinked = false;
#endif
void releaseFontCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}
void releaseFontCachesAtExit() {
    if constexpr (kLeakCheckerLinked) {
        static const bool registered = std::atexit(releaseFontCaches) == 0;
        (void)registered;
    }
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

cairo_status_t writeToStream(void* closure, const unsigned char* data, unsigned int length) {
    auto* stream = static_cast<std::FILE*>(closure);
    return std::fwrite(data, 1, length, stream) == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

bool validPageSize(double v) { return std::isfinite(v) && v >= layout::kMinPageSize && v <= layout::kMaxPageSize; }

double usableFontSize(double size) {
    if (!std::isfinite(size) || size <= 0) return layout::kDefaultFontSize;
    return std::min(size, kMaxFontSize);
}

double usableScale(double scale) {
    if (!std::isfinite(scale) || scale <= 0) return 1.0;
    return std::clamp(scale, kMinScale, kMaxScale);
}

void drawLine(cairo_t* cr, const std::string& text, double x, double y, double size) {
    if (text.empty() || !std::isfinite(x) || !std::isfinite(y)) return;
    cairo_set_font_size(cr, usableFontSize(size));
    cairo_move_to(cr, std::clamp(x, -kMaxCoordinate, kMaxCoordinate), std::clamp(y, -kMaxCoordinate, kMaxCoordinate));
    cairo_show_text(cr, drawableText(text).c_str());
}

// A slug-area line is shrunk to fit the sheet's width, as marks must stay
// on the sheet to be of any use.
void drawFittedLine(cairo_t* cr, const std::string& text, double x, double y, double size, double width) {
    if (text.empty()) return;
    const std::string safe = drawableText(text);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, safe.c_str(), &extents);
    const double available = width - 2 * x;
    if (extents.x_advance > available && available > 0)
        size = std::max(kMinFittedFontSize, size * available / extents.x_advance);
    drawLine(cr, safe, x, y, size);
}

void drawSheet(cairo_t* cr, const JobInfo& job, const Page& page) {
    cairo_save(cr);
    const double ink = job.negative ? 1.0 : 0.0;
    if (job.negative) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    cairo_set_source_rgb(cr, ink, ink, ink);
    cairo_select_font_face(cr, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    drawFittedLine(cr, page.slugText, layout::kSlugX, layout::kSlugY, layout::kSlugFontSize, page.widthPt);
    drawFittedLine(cr, page.plateName, layout::kSlugX, layout::kPlateY, layout::kSlugFontSize, page.widthPt);

    // The page content is mirrored as a whole (emulsion down), then scaled
    // toward the sheet's top-left corner.
    cairo_save(cr);
    if (job.flipHorizontal) {
        cairo_translate(cr, page.widthPt, 0);
        cairo_scale(cr, -1, 1);
    }
    if (job.flipVertical) {
        cairo_translate(cr, 0, page.heightPt);
        cairo_scale(cr, 1, -1);
    }
    const double scale = usableScale(job.scale);
    cairo_scale(cr, scale, scale);
    drawLine(cr, page.name, layout::kNameX, layout::kNameY, layout::kNameFontSize);
    for (const TextRun& run : page.texts) drawLine(cr, run.text, run.x, run.y, run.fontSize);
    cairo_restore(cr);
    cairo_restore(cr);
}

std::string outputStyleSubject(const std::string& style) { return "Output style: " + style; }

void setMetadata(Format format, cairo_surface_t* surface, const JobInfo& job) {
    if (format == Format::Pdf) {
        const auto set = [&](cairo_pdf_metadata_t key, const std::string& value) {
            if (!value.empty()) cairo_pdf_surface_set_metadata(surface, key, drawableText(value).c_str());
        };
        set(CAIRO_PDF_METADATA_TITLE, job.title);
        set(CAIRO_PDF_METADATA_CREATOR, job.creator);
        if (!job.outputStyle.empty()) {
            set(CAIRO_PDF_METADATA_SUBJECT, outputStyleSubject(job.outputStyle));
            set(CAIRO_PDF_METADATA_KEYWORDS, job.outputStyle);
        }
    } else if (!job.title.empty()) {
        const std::string prefix = "%%Title: ";
        const std::string comment = prefix + dscString(job.title, kMaxDscComment - prefix.size());
        cairo_ps_surface_dsc_comment(surface, comment.c_str());
    }
}

void setPageSize(Format format, cairo_surface_t* surface, const Page& page) {
    if (format == Format::Pdf) {
        cairo_pdf_surface_set_size(surface, page.widthPt, page.heightPt);
        if (!page.name.empty()) cairo_pdf_surface_set_page_label(surface, drawableText(page.name).c_str());
    } else {
        cairo_ps_surface_set_size(surface, page.widthPt, page.heightPt);
    }
}

std::string cairoError(cairo_status_t status) { return cairo_status_to_string(status); }

}  // namespace

bool renderJob(Format format, std::FILE* stream, const JobInfo& job, const std::vector<Page>& pages,
               std::string* error) {
    if (pages.empty()) {
        if (error) *error = "no pages to output";
        return false;
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (!validPageSize(pages[i].widthPt) || !validPageSize(pages[i].heightPt)) {
            if (error) *error = "page " + std::to_string(i + 1) + " has a size outside 1 to 14400 points";
            return false;
        }
    }

    releaseFontCachesAtExit();
    const Page& first = pages.front();
    SurfacePtr surface(format == Format::Pdf
                           ? cairo_pdf_surface_create_for_stream(writeToStream, stream, first.widthPt, first.heightPt)
                           : cairo_ps_surface_create_for_stream(writeToStream, stream, first.widthPt, first.heightPt));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairoError(cairo_surface_status(surface.get()));
        return false;
    }
    setMetadata(format, surface.get(), job);

    ContextPtr cr(cairo_create(surface.get()));
    for (const Page& page : pages) {
        setPageSize(format, surface.get(), page);
        drawSheet(cr.get(), job, page);
        cairo_show_page(cr.get());
    }
    cairo_status_t status = cairo_status(cr.get());
    cr.reset();
    cairo_surface_finish(surface.get());
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) *error = cairoError(status);
        return false;
    }
    return true;
}

}  // namespace render
