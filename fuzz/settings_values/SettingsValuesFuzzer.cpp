// Settings read from a preference domain whose stored values are made from
// the input: for each key of the settings table in turn, one byte picks the
// kind of the stored value (none, a flag, an integer, a real, a text, a list,
// a dictionary, data) and the bytes after it give its content (eight bytes
// for a number, so reals include infinities and NaNs). Keys the table does
// not know are stored too. The values go into the preference store of a
// scratch HOME and the settings store loads them.
//
// Properties: every setting of the table is present after the load, of its
// default's kind (a number for a number or flag, a text for a text); a
// setting with a range reads, as a number and as an integer, within it;
// a choice outside its values is its default.

#include "FuzzSupport.h"

#include <cmath>
#include <cstring>
#include <string>

#include "cf/Preferences.h"
#include "engine/core/LotvaneGlobals.h"
#include "engine/core/SettingsTable.h"
#include "foundation/ProcessReset.h"

namespace {

const char* const kDomain = "com.example.fuzz.settings";

class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint64_t word() {
        uint64_t w = 0;
        for (int i = 0; i < 8; ++i) w = (w << 8) | byte();
        return w;
    }
    std::string text() {
        const size_t length = byte() % 24;
        std::string s;
        for (size_t i = 0; i < length && !empty(); ++i) s += static_cast<char>(byte());
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

foundation::Value valueFrom(Bytes& in, int depth);

foundation::Value valueOfKind(uint8_t kind, Bytes& in, int depth) {
    switch (kind % 8) {
        case 1: return foundation::Value(in.byte() % 2 == 1);
        case 2: return foundation::Value(static_cast<long long>(in.word()));
        case 3: {
            const uint64_t bits = in.word();
            double d = 0;
            std::memcpy(&d, &bits, sizeof d);
            return foundation::Value(d);
        }
        case 4: return foundation::Value(in.text());
        case 5: {
            foundation::Array a;
            const int n = depth < 3 ? in.byte() % 4 : 0;
            for (int i = 0; i < n; ++i) a.push_back(valueFrom(in, depth + 1));
            return foundation::Value(std::move(a));
        }
        case 6: {
            foundation::Dictionary d;
            const int n = depth < 3 ? in.byte() % 4 : 0;
            for (int i = 0; i < n; ++i) d[in.text()] = valueFrom(in, depth + 1);
            return foundation::Value(std::move(d));
        }
        case 7: {
            const std::string s = in.text();
            return foundation::Value(foundation::Data(s.begin(), s.end()));
        }
        default: return {};
    }
}

foundation::Value valueFrom(Bytes& in, int depth) { return valueOfKind(in.byte(), in, depth); }

bool sameKind(const foundation::Value& value, const foundation::Value& def) {
    return def.isNumber() ? value.isNumber() : value.type() == def.type();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::scratchHome();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in(data, size);
    const engine::SettingsProfile profile = engine::lotvaneSettingsProfile(kDomain);
    foundation::Dictionary stored;
    for (const auto& def : profile.settings) {
        if (in.empty()) break;
        const uint8_t kind = in.byte();
        if (kind % 8 != 0) stored[def.key] = valueOfKind(kind, in, 0);
    }
    while (!in.empty()) stored[in.text()] = valueFrom(in, 0);

    engine::LotvaneGlobals::setProfile(profile);
    cf::Preferences::setAppValue("Preferences", foundation::Value(stored), kDomain);
    engine::LotvaneGlobals().loadPreferencesGlobals();

    for (const auto& def : profile.settings) {
        const foundation::Value& value = engine::GlobalsAccess::globalValue(def.key);
        FUZZ_CHECK(!value.isNull());
        FUZZ_CHECK(sameKind(value, def.defaultValue));
        if (!value.isNumber()) continue;
        if (value.isReal()) FUZZ_CHECK(std::isfinite(value.doubleValue()) || !def.minimum);
        const double d = value.doubleValue();
        const std::int64_t i = engine::GlobalsAccess::intGlobal(def.key);
        if (def.minimum) {
            FUZZ_CHECK(d >= static_cast<double>(*def.minimum));
            FUZZ_CHECK(i >= *def.minimum);
        }
        if (def.maximum) {
            FUZZ_CHECK(d <= static_cast<double>(*def.maximum));
            FUZZ_CHECK(i <= *def.maximum);
        }
        const foundation::Value* original = stored.count(def.key) ? &stored.at(def.key) : nullptr;
        if (def.outOfRange == engine::OutOfRange::UseDefault && original && original->isNumber() &&
            !(original->doubleValue() >= static_cast<double>(*def.minimum) &&
              original->doubleValue() <= static_cast<double>(*def.maximum)))
            FUZZ_CHECK(value == def.defaultValue);
    }
    foundation::resetProcess();
    return 0;
}
