#pragma once
// Formatters turn a field's value into text and back, and check every edit
// the user makes while typing.

#include <optional>
#include <string>

#include "cocoa/Object.h"
#include "cocoa/Types.h"
#include "foundation/Value.h"

namespace cocoa {

class Formatter : public Object {
public:
    virtual std::string stringForObjectValue(const foundation::Value& value) const;
    // False (with an error text) when the text is not a valid value.
    virtual bool getObjectValue(foundation::Value& value, const std::string& text, std::string* error) const;

    // The check of a partly typed text. `proposed` is the whole text after
    // the edit, `proposedSelection` the selection after it (an insertion
    // point after typing), `original` and `originalSelection` those before.
    // Selections count UTF-16 code units. Answer true to accept the edit;
    // false refuses it: the field keeps its text, unless the formatter
    // changed `proposed` (and `proposedSelection`), which the field then
    // takes instead. The default accepts everything.
    virtual bool isPartialStringValid(std::string& proposed, Range& proposedSelection, const std::string& original,
                                      Range originalSelection, std::string* error);
};

enum class NumberStyle { none, decimal };

// Integers (and, when allowed, reals) in en_US form.
class NumberFormatter : public Formatter {
public:
    NumberStyle numberStyle() const { return style_; }
    // Decimal style groups thousands with "," when formatting.
    void setNumberStyle(NumberStyle style) { style_ = style; }
    bool allowsFloats() const { return allowsFloats_; }
    void setAllowsFloats(bool allows) { allowsFloats_ = allows; }

    // Null when unset.
    const foundation::Value& minimum() const { return minimum_; }
    void setMinimum(foundation::Value minimum) { minimum_ = std::move(minimum); }
    const foundation::Value& maximum() const { return maximum_; }
    void setMaximum(foundation::Value maximum) { maximum_ = std::move(maximum); }

    // The number the whole text reads as (spaces around it and a sign
    // allowed, thousands separators accepted in decimal style); nullopt when
    // it is not a number. Integers come back as integers.
    std::optional<foundation::Value> numberFromString(const std::string& text) const;
    std::string stringFromNumber(const foundation::Value& number) const;

    std::string stringForObjectValue(const foundation::Value& value) const override;
    // Also refuses values outside minimum..maximum.
    bool getObjectValue(foundation::Value& value, const std::string& text, std::string* error) const override;

private:
    NumberStyle style_ = NumberStyle::none;
    bool allowsFloats_ = true;
    foundation::Value minimum_;
    foundation::Value maximum_;
};

}  // namespace cocoa
