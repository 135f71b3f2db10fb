#pragma once
// Attributed text for table cells: runs of text with a font, a colour and
// paragraph values, and image attachments that read as U+FFFC in the plain
// string.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cocoa/Image.h"
#include "cocoa/Types.h"

namespace cocoa {

enum class TextAlignment { natural, left, right, center, justified };
enum class LineBreakMode { wordWrapping, charWrapping, clipping, truncatingHead, truncatingTail, truncatingMiddle };

struct ParagraphStyle {
    TextAlignment alignment = TextAlignment::natural;
    LineBreakMode lineBreakMode = LineBreakMode::wordWrapping;
    double paragraphSpacing = 0;
    double minimumLineHeight = 0;
    double maximumLineHeight = 0;
    bool operator==(const ParagraphStyle&) const = default;
};

struct Font {
    std::string name = "System";
    double size = 13;
    bool bold = false;
    static Font systemFont(double size) { return Font{"System", size, false}; }
    static Font boldSystemFont(double size) { return Font{"System", size, true}; }
    bool operator==(const Font&) const = default;
};

struct TextAttributes {
    Font font;
    std::optional<Color> color;
    ParagraphStyle paragraph;
    // Set on an attachment run only.
    std::shared_ptr<Image> attachment;
    bool operator==(const TextAttributes&) const = default;
};

struct TextRun {
    std::string text;  // UTF-8; "\uFFFC" for an attachment
    TextAttributes attributes;
};

// U+FFFC, the character an attachment stands for.
inline constexpr const char* AttachmentCharacter = "\xEF\xBF\xBC";

class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});
    // One attachment character carrying the image.
    static AttributedString withAttachment(std::shared_ptr<Image> image, TextAttributes attributes = {});

    void append(const AttributedString& other);
    void append(std::string text, TextAttributes attributes = {});

    // The plain text; attachments read as U+FFFC.
    std::string string() const;
    // In UTF-16 code units.
    std::size_t length() const;
    bool empty() const { return runs_.empty(); }
    const std::vector<TextRun>& runs() const { return runs_; }

    // The attributes at a UTF-16 index (nullopt past the end).
    std::optional<TextAttributes> attributesAtIndex(std::size_t index) const;
    // Sets the attributes over a UTF-16 range (clamped), splitting runs;
    // attachments keep their images.
    void setAttributes(const TextAttributes& attributes, Range range);
    // Applies a change to the attributes of every run.
    void updateAllAttributes(const std::function<void(TextAttributes&)>& change);
    // The images of the attachments, in order.
    std::vector<std::shared_ptr<Image>> attachments() const;

private:
    void merge();
    std::vector<TextRun> runs_;
};

}  // namespace cocoa
