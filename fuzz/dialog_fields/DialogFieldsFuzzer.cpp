// Text typed into an edit field of a host dialog, as the scripted user's
// keys and pastes reach the dialog core. The input is the field's length
// limit (a byte), its number range (two 16-bit little-endian values; a
// minimum above the maximum is no range), then edits separated by NUL bytes:
// "s" selects the whole text, "b" deletes backward, "t" and text types the
// text one character at a time, anything else pastes the segment as one
// insertion.
//
// Properties: an insertion that would take the field past its limit (in
// UTF-16 units) beeps and leaves the text and selection as they were;
// otherwise the text is the old one with the selection replaced and the
// caret after the insertion; deleting backward at the start beeps; and the
// field's number is valid exactly when its whole text, blanks around it
// aside, is a decimal integer with an optional sign that fits 32 bits and
// lies in the range, with that value.

#include "FuzzSupport.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "DialogModel.h"
#include "automation/User.h"
#include "foundation/Strings.h"
#include "qxphost/CallbackRegistry.h"
#include "qxphost/HostDialogs.h"
#include "qxphost/Trace.h"

namespace {

// The number rule written out from its description, within the field's range.
bool expectedNumber(const std::string& text, const qxphost::HostControl& field, std::int32_t& value) {
    const std::optional<std::int32_t> number = fuzz::wholeNumberModel(text);
    if (!number) return false;
    value = *number;
    return field.minimum > field.maximum || (value >= field.minimum && value <= field.maximum);
}

// UTF-8 characters of a text, each as its own key press.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80 && n < 4) ++n;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static qxphost::Trace trace;
    static qxphost::CallbackRegistry callbacks(trace);
    static qxphost::HostDialogs core(callbacks);
    if (size < 5) return 0;
    automation::User& user = automation::User::shared();

    // A closed dialog: the core edits the field and sends no message.
    xdk::XTDialog dialog;
    qxphost::HostControl field;
    field.item = 4;
    field.kind = xdk::DialogControlKind::editText;
    field.maxLength = data[0] % 64;
    field.minimum = static_cast<std::int16_t>(data[1] | data[2] << 8);
    field.maximum = static_cast<std::int16_t>(data[3] | data[4] << 8);
    dialog.controls.push_back(field);
    qxphost::HostControl& f = dialog.controls.back();

    const std::string rest = fuzz::text(data + 5, size - 5);
    std::size_t from = 0;
    int edits = 0;
    while (from <= rest.size() && edits++ < 64) {
        std::size_t end = rest.find('\0', from);
        if (end == std::string::npos) end = rest.size();
        const std::string segment = rest.substr(from, end - from);
        from = end + 1;
        if (segment == "s") {
            core.beginEditing(&dialog, f, true);
            continue;
        }
        std::vector<std::string> inserts;
        if (segment == "b") {
            const std::u16string before = foundation::utf16FromUtf8(f.text);
            const bool atStart = std::min(f.selectionStart, f.selectionEnd) <= 0 && f.selectionStart == f.selectionEnd;
            const long beeps = user.beepCount();
            core.deleteBackward(&dialog, f);
            if (atStart) {
                FUZZ_CHECK(user.beepCount() == beeps + 1);
                FUZZ_CHECK(foundation::utf16FromUtf8(f.text) == before);
            }
            continue;
        }
        if (!segment.empty() && segment[0] == 't')
            inserts = characters(segment.substr(1));
        else
            inserts.push_back(segment);
        for (const auto& piece : inserts) {
            const std::u16string units = foundation::utf16FromUtf8(f.text);
            const auto length = static_cast<std::int32_t>(units.size());
            const std::int32_t start = std::clamp(std::min(f.selectionStart, f.selectionEnd), 0, length);
            const std::int32_t stop = std::clamp(std::max(f.selectionStart, f.selectionEnd), 0, length);
            const std::u16string inserted = foundation::utf16FromUtf8(piece);
            const std::string oldText = f.text;
            const std::int32_t oldStart = f.selectionStart, oldEnd = f.selectionEnd;
            const long beeps = user.beepCount();
            core.insertText(&dialog, f, piece);
            if (length - (stop - start) + static_cast<std::int32_t>(inserted.size()) > f.maxLength) {
                FUZZ_CHECK(user.beepCount() == beeps + 1);
                FUZZ_CHECK(f.text == oldText && f.selectionStart == oldStart && f.selectionEnd == oldEnd);
            } else {
                std::u16string expected = units;
                expected.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(stop - start), inserted);
                FUZZ_CHECK(foundation::utf16FromUtf8(f.text) == expected);
                FUZZ_CHECK(f.selectionStart == f.selectionEnd);
                FUZZ_CHECK(f.selectionStart == start + static_cast<std::int32_t>(inserted.size()));
                FUZZ_CHECK(static_cast<std::int32_t>(expected.size()) <= f.maxLength);
            }
        }
    }

    std::int32_t number = 0, wanted = 0;
    const bool valid = f.fieldNumber(number);
    FUZZ_CHECK(valid == expectedNumber(f.text, f, wanted));
    if (valid) FUZZ_CHECK(number == wanted);
    user.reset();
    return 0;
}
