#pragma once
// What the preflight knows of one item of a layout, as plain data. A host's
// facts source fills it in from whatever the host answers; the rules judge
// it without asking the host anything more (PreflightRules.h).

#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class PreflightContent { none, text, picture, other };

// The link states the preflight acts on; every other state counts as up to
// date.
enum class PictureLink { upToDate, missing, modified };

enum class PictureColorSpace {
    unknown,
    cieLab,
    rgb,
    hsb,
    cmyk,
    deviceN,
    grayscale,
    cieXyz,
    hexachrome,
    duotone,
    indexed,
    // One bit per pixel.
    bitmap,
    multichannel,
    // A colour space the file names that none of the above is.
    other,
};

// How a picture's file is compressed, where the preflight tells kinds apart.
enum class PictureCompression { none, tiffLzw, tiffJpeg, tiffOther, epsJpeg };

struct PreflightPictureFacts {
    // An empty picture box has no picture to judge.
    bool hasPicture = false;
    // The box prints without its picture.
    bool suppressedFromOutput = false;
    // Percent; negative when the picture is flipped.
    double horizontalScale = 100;
    double verticalScale = 100;
    PictureLink link = PictureLink::upToDate;
    // The picture was pasted and has no file of its own; the facts below
    // are then not looked at.
    bool pasted = false;
    // Without its file nothing below is looked at either.
    bool fileExists = false;
    // POSIX or colon-separated; nothing when the host cannot give it.
    std::optional<std::string> path;
    bool eps = false;
    PictureColorSpace colorSpace = PictureColorSpace::unknown;
    // Dots per inch, as the file gives it.
    std::optional<double> resolution;
    PictureCompression compression = PictureCompression::none;
    // The fonts an EPS picture names (UTF-8), in its order.
    std::vector<std::string> epsFontNames;

    bool operator==(const PreflightPictureFacts&) const = default;
};

struct PreflightItemFacts {
    PreflightContent content = PreflightContent::none;
    // A line; one that holds text is a text path.
    bool lineShape = false;
    // The item does not print.
    bool suppressedFromOutput = false;
    // Nothing on a hidden layer prints, so it is not judged.
    bool onVisibleLayer = true;
    // A drop shadow's own box; its picture is the shadow's, not the user's.
    bool shadowBox = false;
    // The last line of a text item did not fit.
    bool textOverflows = false;
    // Points; 0 prints as the thinnest line the device can draw.
    double lineWidth = 0;
    // The host's first line-style flag: a line with it set is not a hairline.
    bool firstLineStyleFlag = false;
    // The name of the page the item is on ("" when the page has none);
    // nothing when the host cannot tell.
    std::optional<std::string> pageName;
    PreflightPictureFacts picture;

    bool operator==(const PreflightItemFacts&) const = default;
};

}  // namespace engine
