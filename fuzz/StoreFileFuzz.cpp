// Fuzzes the store file reader: no input may crash it, and whatever it accepts must come back
// unchanged through a write and a second read (otherwise a commit would change the data).
#include "engine/store/StoreFile.h"

#include <json/value.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Json::Value's == says NaN differs from itself; a stored NaN must still count as kept.
bool sameValue(const Json::Value& a, const Json::Value& b) {
    if (a.type() != b.type()) {
        return false;
    }
    switch (a.type()) {
    case Json::realValue: {
        const double x = a.asDouble();
        const double y = b.asDouble();
        return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
    }
    case Json::arrayValue:
        if (a.size() != b.size()) {
            return false;
        }
        for (Json::ArrayIndex i = 0; i < a.size(); ++i) {
            if (!sameValue(a[i], b[i])) {
                return false;
            }
        }
        return true;
    case Json::objectValue: {
        if (a.size() != b.size()) {
            return false;
        }
        for (auto it = a.begin(); it != a.end(); ++it) {
            const std::string key = it.name();
            const Json::Value* other = b.find(key.data(), key.data() + key.size());
            if (other == nullptr || !sameValue(*it, *other)) {
                return false;
            }
        }
        return true;
    }
    default:
        return a == b;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Json::Value first;
    std::string error;
    if (!eng::storefile::parse(text, first, error)) {
        if (error.empty() || error.find('\n') != std::string::npos) {
            std::abort(); // the log needs a one-line reason
        }
        return 0;
    }
    if (!first.isObject()) {
        std::abort();
    }
    const std::string written = eng::storefile::write(first);
    Json::Value second;
    if (!eng::storefile::parse(written, second, error) || !sameValue(first, second)) {
        std::abort();
    }
    return 0;
}
