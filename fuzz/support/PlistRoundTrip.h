#pragma once
// The property shared by the harnesses of property-list readers: whatever
// the reader accepts, the writer writes, in both forms, and reading what was
// written gives the same value back, integers and reals still apart.

#include "FuzzSupport.h"

#include "cf/PropertyList.h"
#include "foundation/FileIO.h"
#include "foundation/Value.h"

#include <cmath>
#include <string>

namespace fuzz {

// Value equality, but a NaN equals a NaN: the XML form keeps neither its
// sign nor its payload, and a NaN read back is still the value written.
inline bool samePlistValue(const foundation::Value& a, const foundation::Value& b) {
    using Type = foundation::Value::Type;
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Type::Real:
            return a.doubleValue() == b.doubleValue() || (std::isnan(a.doubleValue()) && std::isnan(b.doubleValue()));
        case Type::Array: {
            const auto& x = a.arrayValue();
            const auto& y = b.arrayValue();
            if (x.size() != y.size()) return false;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (!samePlistValue(x[i], y[i])) return false;
            return true;
        }
        case Type::Dictionary: {
            const auto& x = a.dictionaryValue();
            const auto& y = b.dictionaryValue();
            if (x.size() != y.size()) return false;
            for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
                if (i->first != j->first || !samePlistValue(i->second, j->second)) return false;
            return true;
        }
        default: return a == b;
    }
}

// Writes the value in both forms and reads each back. A dictionary is also
// written to `scratchFile` the way a preference domain is saved, which must
// give the very text of the whole conversion.
inline void checkPlistRoundTrip(const foundation::Value& value, const std::string& scratchFile) {
    std::string error;
    for (const auto format : {cf::PlistFormat::Xml, cf::PlistFormat::Binary}) {
        const auto written = cf::propertyListData(value, format, &error);
        FUZZ_CHECK(written);
        const auto back = cf::readPropertyListData(*written, &error);
        FUZZ_CHECK(back);
        FUZZ_CHECK(samePlistValue(*back, value));
    }
    if (!value.isDictionary()) return;
    FUZZ_CHECK(cf::writePropertyListFile(scratchFile, value.dictionaryValue(), cf::PlistFormat::Xml, &error));
    const auto whole = cf::propertyListData(value, cf::PlistFormat::Xml, &error);
    FUZZ_CHECK(whole);
    const auto file = cf::readPropertyListFile(scratchFile, &error);
    FUZZ_CHECK(file && samePlistValue(*file, value));
    // Byte for byte: the streamed text is what one conversion writes.
    FUZZ_CHECK(foundation::readWholeFile(scratchFile, whole->size() + 1, &error) == whole);
}

}  // namespace fuzz
