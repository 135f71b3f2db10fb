/*
 * Keeps styled text as a list of runs, each a piece of UTF-8 text with one set of attributes,
 * while lengths and positions count UTF-16 units. Appending and changing attributes end in
 * merge(), which drops empty runs and joins equal neighbours. An image travels in the attributes
 * of its own run and survives attribute changes.
 */
#include "cocoa/AttributedString.h"

#include <algorithm>

#include "foundation/Strings.h"

namespace cocoa {

AttributedString::AttributedString(std::string text, TextAttributes attributes) {
    append(std::move(text), std::move(attributes));
}

// Pushes the run directly, because the text form of append() clears the attachment.
AttributedString AttributedString::withAttachment(std::shared_ptr<Image> image, TextAttributes attributes) {
    AttributedString s;
    attributes.attachment = std::move(image);
    s.runs_.push_back(TextRun{AttachmentCharacter, std::move(attributes)});
    return s;
}

void AttributedString::append(const AttributedString& other) {
    for (const auto& r : other.runs_) runs_.push_back(r);
    merge();
}

void AttributedString::append(std::string text, TextAttributes attributes) {
    if (text.empty()) return;
    // Attributes copied from an attachment run must not turn plain text into a second image.
    attributes.attachment.reset();
    runs_.push_back(TextRun{std::move(text), std::move(attributes)});
    merge();
}

std::string AttributedString::string() const {
    std::string out;
    for (const auto& r : runs_) out += r.text;
    return out;
}

std::size_t AttributedString::length() const {
    std::size_t n = 0;
    for (const auto& r : runs_) n += foundation::utf16Length(r.text);
    return n;
}

// With runs of 3 and 2 units, index 2 falls in the first run, index 3 in the second, and index 5
// gives nullopt.
std::optional<TextAttributes> AttributedString::attributesAtIndex(std::size_t index) const {
    std::size_t start = 0;
    for (const auto& r : runs_) {
        std::size_t len = foundation::utf16Length(r.text);
        if (index < start + len) return r.attributes;
        start += len;
    }
    return std::nullopt;
}

void AttributedString::setAttributes(const TextAttributes& attributes, Range range) {
    std::size_t total = length();
    // A range reaching past the end is cut to the text, and one that is empty after that changes
    // nothing.
    std::size_t from = std::min(range.location, total);
    std::size_t to = std::min(range.end(), total);
    if (from >= to) return;
    std::vector<TextRun> out;
    std::size_t start = 0;
    for (const auto& r : runs_) {
        std::size_t len = foundation::utf16Length(r.text);
        std::size_t end = start + len;
        // Each run is split into a part before, inside and after the range. For runs "abc" and
        // "de" and the range 2 to 4, the first gives a=2, b=3 and so "ab" and a changed "c"; the
        // second gives a=3, b=4 and so a changed "d" and "e".
        std::size_t a = std::clamp(from, start, end);
        std::size_t b = std::clamp(to, start, end);
        auto segment = [&](std::size_t p, std::size_t q, bool changed) {
            if (p >= q) return;
            // p and q are positions in the whole string, so the start of the run is subtracted
            // before cutting.
            TextRun run{foundation::utf8SubstringByUtf16(r.text, p - start, q - p), r.attributes};
            if (changed) {
                // New attributes replace everything but the image; otherwise the attachment
                // character would stay behind without its picture.
                std::shared_ptr<Image> keep = run.attributes.attachment;
                run.attributes = attributes;
                run.attributes.attachment = keep;
            }
            out.push_back(std::move(run));
        };
        segment(start, a, false);
        segment(a, b, true);
        segment(b, end, false);
        start = end;
    }
    runs_ = std::move(out);
    merge();
}

void AttributedString::updateAllAttributes(const std::function<void(TextAttributes&)>& change) {
    for (auto& r : runs_) {
        // The callback may alter any attribute, but a change it makes to the attachment is undone.
        std::shared_ptr<Image> keep = r.attributes.attachment;
        change(r.attributes);
        r.attributes.attachment = keep;
    }
    merge();
}

std::vector<std::shared_ptr<Image>> AttributedString::attachments() const {
    std::vector<std::shared_ptr<Image>> out;
    for (const auto& r : runs_)
        if (r.attributes.attachment) out.push_back(r.attributes.attachment);
    return out;
}

// Compares each run with the last one kept, so a single pass can join a chain of equal runs.
void AttributedString::merge() {
    // Neighbouring text runs with equal attributes become one; attachment
    // runs stay single characters.
    std::vector<TextRun> out;
    for (auto& r : runs_) {
        if (r.text.empty()) continue;
        if (!out.empty() && !r.attributes.attachment && !out.back().attributes.attachment &&
            out.back().attributes == r.attributes)
            out.back().text += r.text;
        else
            out.push_back(std::move(r));
    }
    runs_ = std::move(out);
}

}  // namespace cocoa
