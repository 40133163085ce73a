#pragma once
// Composite formatting of numbered placeholders, as the game's display strings are written:
// "{0}/{1}", "LEVEL {0}", "{0}:{1:D2}". A placeholder may carry a format after a colon:
// Dn (integer, zero-padded to n digits), Fn (fixed, n decimals), Nn (fixed with thousands
// separators), or nothing (integers as they are, floats in their shortest exact form).
// "{{" and "}}" stand for braces. A placeholder whose index has no argument is left as written.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

using FormatArg = std::variant<std::int64_t, float, double, std::string>;

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args);

template <class T>
FormatArg ToFormatArg(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return std::string(v ? "True" : "False");
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::int64_t>(v);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::int64_t>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return v;
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<double>(v);
    } else {
        return std::string(v);
    }
}

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return FormatArgs(format, std::vector<FormatArg>{ToFormatArg(args)...});
}

} // namespace engine
