#pragma once
// A property-list value: the one dynamic type that settings, file lists,
// interface files and script records are made of. Integers and reals are
// distinct kinds, as they are in a property list.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace foundation {

class Value;
using Array = std::vector<Value>;
using Dictionary = std::map<std::string, Value>;
using Data = std::vector<std::uint8_t>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary, Data };

    Value() = default;
    // Copies and moves are compiled once, here, instead of inline at every
    // caller: inlined, the variant's move of a temporary leads GCC 12 to
    // warn that alternatives never constructed may be read uninitialized.
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Value(bool b) : v_(b) {}
    Value(int i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(unsigned i) : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(foundation::Array a) : v_(std::move(a)) {}
    Value(foundation::Dictionary d) : v_(std::move(d)) {}
    Value(foundation::Data d) : v_(std::move(d)) {}

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    // A number in the platform's sense: booleans, integers and reals.
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isData() const { return type() == Type::Data; }

    // Number accessors convert between the number kinds the way the
    // platform's number object does (reals truncate toward zero); any other
    // kind reads as 0 / false.
    bool boolValue() const;
    std::int64_t integerValue() const;
    int intValue() const { return static_cast<int>(integerValue()); }
    double doubleValue() const;

    // Kind-checked accessors: a value of another kind reads as empty.
    const std::string& stringValue() const;
    const foundation::Array& arrayValue() const;
    const foundation::Dictionary& dictionaryValue() const;
    const foundation::Data& dataValue() const;
    // Mutable access; the value must already be of that kind (otherwise it
    // becomes an empty one first).
    foundation::Array& mutableArray();
    foundation::Dictionary& mutableDictionary();

    // Dictionary lookup; nullptr when absent or when this is no dictionary.
    const Value* find(const std::string& key) const;

    bool operator==(const Value& other) const { return v_ == other.v_; }
    bool operator!=(const Value& other) const { return !(*this == other); }

    // Human-readable form for traces and test failures.
    std::string describe() const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, foundation::Array,
                 foundation::Dictionary, foundation::Data>
        v_;
};

}  // namespace foundation
