/*
 * Implements a variant value whose getters do not throw on a type mismatch: they convert between
 * Bool, Integer and Real, and otherwise give zero, false or a shared empty object. The mutable
 * accessors instead change the value to the type asked for, and describe renders nested values as
 * text by calling itself.
 */
#include "foundation/Value.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace foundation {

namespace {
// Fallbacks for the getters that return a reference, which need an object that outlives the call.
const std::string kEmptyString;
const Array kEmptyArray;
const Dictionary kEmptyDictionary;
const Data kEmptyData;

// Drops the fraction: 3.9 gives 3 and -3.9 gives -3. The limits are tested first because casting
// an out-of-range double is undefined; the literal rounds to 2^63, one more than int64_t can hold,
// hence the >=.
std::int64_t truncateReal(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}
}  // namespace

Value::Value(const Value& other) = default;
Value::Value(Value&& other) noexcept = default;
Value& Value::operator=(const Value& other) = default;
Value& Value::operator=(Value&& other) noexcept = default;
Value::~Value() = default;

bool Value::boolValue() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_);
        case Type::Integer: return std::get<std::int64_t>(v_) != 0;
        case Type::Real: return std::get<double>(v_) != 0.0;
        default: return false;
    }
}

std::int64_t Value::integerValue() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Type::Integer: return std::get<std::int64_t>(v_);
        case Type::Real: return truncateReal(std::get<double>(v_));
        default: return 0;
    }
}

double Value::doubleValue() const {
    switch (type()) {
        case Type::Bool: return std::get<bool>(v_) ? 1.0 : 0.0;
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
        case Type::Real: return std::get<double>(v_);
        default: return 0.0;
    }
}

const std::string& Value::stringValue() const {
    return isString() ? std::get<std::string>(v_) : kEmptyString;
}
const Array& Value::arrayValue() const { return isArray() ? std::get<Array>(v_) : kEmptyArray; }
const Dictionary& Value::dictionaryValue() const {
    return isDictionary() ? std::get<Dictionary>(v_) : kEmptyDictionary;
}
const Data& Value::dataValue() const { return isData() ? std::get<Data>(v_) : kEmptyData; }

// Any other content is discarded and replaced with an empty array, so a call on a string loses the
// string.
Array& Value::mutableArray() {
    if (!isArray()) v_ = Array{};
    return std::get<Array>(v_);
}
Dictionary& Value::mutableDictionary() {
    if (!isDictionary()) v_ = Dictionary{};
    return std::get<Dictionary>(v_);
}

// Null means either no such key or not a dictionary. The pointer refers into this value, so
// changing the value can invalidate it.
const Value* Value::find(const std::string& key) const {
    if (!isDictionary()) return nullptr;
    const auto& d = std::get<Dictionary>(v_);
    auto it = d.find(key);
    return it == d.end() ? nullptr : &it->second;
}

std::string Value::describe() const {
    switch (type()) {
        case Type::Null: return "null";
        case Type::Bool: return std::get<bool>(v_) ? "true" : "false";
        case Type::Integer: return std::to_string(std::get<std::int64_t>(v_));
        case Type::Real: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%g", std::get<double>(v_));
            std::string s = buf;
            // "%g" prints 3.0 as "3", so ".0" is added to tell it from an integer. Looking for "e"
            // and "n" as well leaves 1e+20, inf and nan alone.
            if (s.find_first_of(".en") == std::string::npos) s += ".0";
            return s;
        }
        case Type::String: return "\"" + std::get<std::string>(v_) + "\"";
        case Type::Array: {
            std::string s = "[";
            const auto& a = std::get<Array>(v_);
            for (size_t i = 0; i < a.size(); ++i) s += (i ? ", " : "") + a[i].describe();
            return s + "]";
        }
        case Type::Dictionary: {
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : std::get<Dictionary>(v_)) {
                s += (first ? "" : ", ") + k + ": " + v.describe();
                first = false;
            }
            return s + "}";
        }
        case Type::Data: {
            std::string s = "<";
            s += std::to_string(std::get<Data>(v_).size());
            return s += " bytes>";
        }
    }
    return "?";
}

}  // namespace foundation
