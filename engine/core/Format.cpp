/*
 * Turns a format string and a list of typed arguments into display text. FormatArgs scans the
 * string once, copying plain text and resolving braces, and hands each valid placeholder's
 * argument and spec to Render. Render picks the conversion from the argument's type and the spec's
 * first letter, then leaves number layout to Shortest or Fixed. Malformed placeholders come out as
 * ordinary text, so bad display strings raise no error.
 */
#include "engine/core/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// The shortest text that reads back to the same value; positional for the magnitudes a screen
// shows (cash of 100000 is "100000", not "1e+05"), with an exponent only far outside them.
template <class T>
std::string Shortest(T v) {
    char buf[400];
    T magnitude = std::fabs(v);
    // NaN and infinity fail these range tests and take the general form.
    bool positional = magnitude == 0 || (magnitude >= T(1e-5) && magnitude < T(1e15));
    auto r = positional ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                        : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string Fixed(double v, int decimals, bool separators) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (!separators) {
        return s;
    }
    // The sign stays out of the grouping loop; otherwise -123 would become "-,123".
    size_t start = (s[0] == '-') ? 1 : 0;
    size_t dot = s.find('.');
    size_t intEnd = dot == std::string::npos ? s.size() : dot;
    std::string out = s.substr(0, start);
    for (size_t i = start; i < intEnd; ++i) {
        out += s[i];
        size_t left = intEnd - i - 1;
        // A comma follows a digit when a multiple of three integer digits remains: for 1234567.5
        // with one decimal, left is 6 after '1' and 3 after '4', giving "1,234,567.5".
        if (left > 0 && left % 3 == 0) {
            out += ',';
        }
    }
    out += s.substr(intEnd);
    return out;
}

double AsDouble(const FormatArg& a) {
    if (auto* i = std::get_if<std::int64_t>(&a)) {
        return static_cast<double>(*i);
    }
    if (auto* f = std::get_if<float>(&a)) {
        return *f;
    }
    if (auto* d = std::get_if<double>(&a)) {
        return *d;
    }
    return 0.0;
}

std::string Render(const FormatArg& arg, std::string_view spec) {
    if (spec.empty()) {
        if (auto* i = std::get_if<std::int64_t>(&arg)) {
            return std::to_string(*i);
        }
        // Floats are kept apart from doubles so that 0.1f prints as "0.1", not with the extra
        // digits its widened value would need.
        if (auto* f = std::get_if<float>(&arg)) {
            return Shortest(*f);
        }
        if (auto* d = std::get_if<double>(&arg)) {
            return Shortest(*d);
        }
        return std::get<std::string>(arg);
    }
    char kind = spec[0];
    int digits = 0;
    bool hasDigits = spec.size() > 1;
    if (hasDigits) {
        std::from_chars(spec.data() + 1, spec.data() + spec.size(), digits);
    }
    // Text ignores any spec, so the numeric cases below see only numbers.
    if (std::holds_alternative<std::string>(arg)) {
        return std::get<std::string>(arg);
    }
    switch (kind) {
    case 'D':
    case 'd': {
        long long v = std::llround(AsDouble(arg));
        // Integers are taken directly, because a double cannot hold every 64-bit value exactly.
        // Floating values keep llround's result, which rounds halves away from zero: 2.5 gives 3.
        if (auto* i = std::get_if<std::int64_t>(&arg)) {
            v = *i;
        }
        std::string body = std::to_string(v < 0 ? -v : v);
        // Padding counts digits only, and the sign is added afterwards: -5 with D3 gives "-005".
        while (static_cast<int>(body.size()) < digits) {
            body.insert(body.begin(), '0');
        }
        return v < 0 ? "-" + body : body;
    }
    case 'F':
    case 'f':
        return Fixed(AsDouble(arg), hasDigits ? digits : 2, false);
    case 'N':
    case 'n':
        return Fixed(AsDouble(arg), hasDigits ? digits : 2, true);
    default:
        // An unknown letter falls back to the form used without a spec.
        return Render(arg, {});
    }
}

} // namespace

std::string FormatArgs(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Doubled braces are tested before placeholders, so "{{0}}" yields "{0}" and is not looked
        // up.
        if (c == '{' && i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = format.find('}', i);
            if (close == std::string_view::npos) {
                // With no closing brace left, the rest is copied as it stands.
                out += format.substr(i);
                break;
            }
            std::string_view inside = format.substr(i + 1, close - i - 1);
            std::string_view indexPart = inside, spec;
            if (size_t colon = inside.find(':'); colon != std::string_view::npos) {
                indexPart = inside.substr(0, colon);
                spec = inside.substr(colon + 1);
            }
            int index = -1;
            auto [ptr, ec] = std::from_chars(indexPart.data(), indexPart.data() + indexPart.size(), index);
            // The index must use up all the text before the colon, so "{0x}" stays as written. For
            // "{1:D2}" the index is 1 and the spec "D2"; an argument of 5 then gives "05".
            if (ec != std::errc{} || ptr != indexPart.data() + indexPart.size() || index < 0 ||
                index >= static_cast<int>(args.size())) {
                out += format.substr(i, close - i + 1);
            } else {
                out += Render(args[static_cast<size_t>(index)], spec);
            }
            // The loop's own increment then steps past the closing brace.
            i = close;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace engine
