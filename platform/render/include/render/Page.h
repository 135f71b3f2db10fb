#pragma once
// What a simulated host hands to the renderer: the sheets of one output job
// and the job-wide settings. All strings are UTF-8; any bytes are accepted
// (invalid sequences are drawn as U+FFFD, control characters as spaces).

#include <string>
#include <vector>

namespace render {

// A line of text placed by the document. Coordinates are in points from
// the page's top-left corner; y is the baseline. A size that is not a
// positive finite number draws at 12 points.
struct TextRun {
    std::string text;
    double x = 0;
    double y = 0;
    double fontSize = 12;
};

// One output sheet: a page of the layout, or one plate of it when the host
// prints separations (the same page then appears once per plate).
struct Page {
    std::string name;            // the page name as the host shows it ("1", "iv", "A-3")
    double widthPt = 612;        // 1 to 14400 points
    double heightPt = 792;
    std::vector<TextRun> texts;  // the page's own text
    std::string slugText;        // registration-mark text produced for this sheet
    std::string plateName;       // plate (colour) name; empty for composite output
};

// Job-wide settings. The output style name goes into the document
// metadata: PDF Subject "Output style: <name>" and PDF Keywords "<name>"
// (both left unset when the name is empty).
struct JobInfo {
    std::string title;        // the job name: PDF Title, PostScript %%Title
    std::string creator;      // PDF Creator (the application that made the job)
    std::string outputStyle;  // name of the output style applied to the job
    bool negative = false;    // whole sheet inverted: black ground, white marks
    bool flipHorizontal = false;
    bool flipVertical = false;
    double scale = 1.0;       // 1.0 is 100%; not a positive finite number reads as 1.0
};

}  // namespace render
