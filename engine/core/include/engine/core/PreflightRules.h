#pragma once
// The preflight's rules: plain facts about a layout's items and its
// document, judged against the settings, give the problems to log. Nothing
// here asks a host; the two things a judgement may have to do (bring a
// modified picture up to date, look for a font an EPS picture names) are
// handed in as calls.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/PreflightFacts.h"
#include "engine/core/PreflightSettings.h"

namespace engine {

// One problem: its label and what it is about ("Text Overflow: ",
// "Text Box (pg. 2)").
struct PreflightEntry {
    std::string label;
    std::string detail;

    bool operator==(const PreflightEntry&) const = default;
};

// The texts of the rows, as each deliverable spells them. "%@" in a detail
// stands for its parts, in the order given.
struct PreflightTexts {
    std::string pageDetail;                                // the page's name
    std::string unknownPage;                               // the page's name when the host cannot tell
    std::string pictureDetail;                             // the picture's file name, the page detail
    std::string unknownFont;                               // a font without a name
    std::string noDiskFile;                                // the file name of a pasted picture
    std::string pathError;                                 // the file name of a picture without a path
    std::string textBox, textPath, pictureBox, line, box;  // item kinds
    std::string missingFont;
    std::string itemSuppression;  // followed by the item's kind
    std::string textOverflow;     // followed by the item's kind
    std::string hairline;
    std::string nonprintingImage;
    std::string noExternalLink;
    std::string cantUpdateModifiedLink;
    std::string modifiedLink;
    std::string missingLink;
    std::string lowResolution;
    std::string lowResolutionDetail;  // the effective dpi (a whole number), the picture detail
    std::string rgbImage, labImage, duotoneImage, indexedImage;
    std::string tiffLzw, tiffJpeg, tiffCompressed, epsJpeg;  // compressed pictures
    std::string missingFontInEPS;
    std::string missingFontInEPSDetail;  // the font's name, the picture detail
};

// The row texts every deliverable spells alike (item kinds, the labels of
// fonts, items, links and colours); a deliverable starts from them and
// fills in or changes the rest.
PreflightTexts sharedPreflightTexts();

// What one deliverable's preflight checks and how its rows read: the texts
// and the checks only some generations make, each off unless switched on.
struct PreflightRulesProfile {
    PreflightTexts texts;
    // Duotone and indexed pictures count with RGB and LAB ones.
    bool checksDuotoneAndIndexed = false;
    // Compressed pictures (settings' compressedPictures).
    bool checksCompression = false;
    // A picture without a disk file is judged further by the colour space
    // and resolution its facts give (a host may report what such a picture
    // holds); otherwise only its missing link is reported.
    bool judgesPicturesWithoutDiskFile = false;
    // A picture scaled to nothing has no effective resolution and no row;
    // otherwise it is reported at 0 dpi.
    bool skipsPicturesScaledToNothing = false;
    // Every resolution the facts give is judged, 0 included and whatever
    // the colour space; otherwise only one above 0 of a picture whose colour
    // space is known.
    bool judgesEveryKnownResolution = false;
};

// What judging an item may have to do.
struct PreflightItemCalls {
    // Brings the item's modified picture up to date from its file; true
    // when it was. Called only with the automatic update on.
    std::function<bool()> updatePicture;
    // True when the document's host has a font of this name (UTF-8).
    // Called once per font an EPS picture names, in its order.
    std::function<bool(const std::string& name)> hasFont;
};

// One row per missing font (an empty name shows as "Unknown").
std::vector<PreflightEntry> missingFontEntries(const std::vector<std::string>& names, const PreflightSettings& settings,
                                               const PreflightRulesProfile& rules);

// The problems of one item, in the order they are checked: suppression,
// then the picture or the text, then hairlines. An item on a hidden layer
// has none.
std::vector<PreflightEntry> itemEntries(const PreflightItemFacts& item, const PreflightSettings& settings,
                                        const PreflightItemCalls& calls, const PreflightRulesProfile& rules);

// The resolution the picture prints at: resolution ÷ (larger scale ÷ 100).
// Scales count by magnitude, so a flipped picture is judged by its size;
// with no scale at all the answer is 0.
double effectiveResolution(double resolution, double horizontalScale, double verticalScale);

// The file name shown for a picture path: the last component of a POSIX
// path (one starting with "/", or with ":/" at its second character), else
// of the colon-separated path read as HFS; a bare name is its own file
// name; an HFS path that cannot be read gives "".
std::string pictureFileName(const std::string& path);

}  // namespace engine
