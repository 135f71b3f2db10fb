#pragma once
// Real PDF and PostScript output of a job, drawn with cairo.
//
// Every Page becomes one sheet at its own size. On each sheet, in points
// from the top-left corner (y is the text baseline):
//
//   slug area (device marks: never flipped or scaled, so always readable)
//     - the slug text, one line at x 18, y 14, 8 pt (shrunk to fit the width);
//     - the plate name, exactly, one line at x 18, y 26, 8 pt, when set;
//   page content (flipped, then scaled toward the top-left corner)
//     - the page name, exactly, one line at x 36, y 60, 18 pt;
//     - the page's text runs where they are placed.
//
// A negative job paints the whole sheet black and every mark white.
// Text is drawn in DejaVu Sans (or the system's fallback for it) through
// cairo's text API, so `pdftotext` finds each of these lines on its own;
// pages are separated by form feeds in its output. Each PDF page also
// carries the page name as its page label. Mirrored content reads mirrored
// there too: a flipped page's name comes out reversed.
//
// Files are written to a temporary file beside the target and renamed into
// place once complete: a failure leaves no partial file, and an existing
// file at the path is replaced only by a complete one.

#include "render/Page.h"

#include <string>
#include <vector>

namespace render {

namespace layout {
inline constexpr double kSlugX = 18, kSlugY = 14, kPlateY = 26, kSlugFontSize = 8;
inline constexpr double kNameX = 36, kNameY = 60, kNameFontSize = 18;
inline constexpr double kDefaultFontSize = 12;
inline constexpr double kMinPageSize = 1, kMaxPageSize = 14400;
}  // namespace layout

// Writes a PDF with one page per Page. Metadata: Title = job.title,
// Creator = job.creator, Subject "Output style: <name>" and Keywords
// "<name>" from job.outputStyle. Returns false with a reason in *error
// (when given) for no pages, a page size outside 1..14400 points, or a
// file that cannot be written (missing or unwritable folder, a folder at
// the path, a full disk).
bool writePdf(const std::string& path, const JobInfo& job, const std::vector<Page>& pages,
              std::string* error);

// The same as writePdf for PostScript (DSC conforming; the job title goes
// into %%Title as a PostScript string, escaped and cut to fit the comment).
bool writePostScript(const std::string& path, const JobInfo& job, const std::vector<Page>& pages,
                     std::string* error);

}  // namespace render
