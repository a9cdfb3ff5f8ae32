// One argument of a call into the host: the Java types the host methods take.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace eng {

// int ↔ I, bool ↔ Z, float ↔ F, string ↔ Ljava/lang/String;
using JniArg = std::variant<int, bool, float, std::string>;

inline JniArg toJniArg(int value) {
    return JniArg(std::in_place_type<int>, value);
}
inline JniArg toJniArg(bool value) {
    return JniArg(std::in_place_type<bool>, value);
}
inline JniArg toJniArg(float value) {
    return JniArg(std::in_place_type<float>, value);
}
inline JniArg toJniArg(double value) {
    return JniArg(std::in_place_type<float>, static_cast<float>(value));
}
inline JniArg toJniArg(const char* value) {
    return JniArg(std::in_place_type<std::string>, value);
}
inline JniArg toJniArg(std::string_view value) {
    return JniArg(std::in_place_type<std::string>, value);
}
inline JniArg toJniArg(const std::string& value) {
    return JniArg(std::in_place_type<std::string>, value);
}

} // namespace eng
