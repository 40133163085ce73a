#pragma once
// Names of enum values, for authored data ("Rifleman" rather than 0) and for messages.
//
// Next to the enum, in its own namespace:
//     enum class UnitClass { Rifleman, Shield, NONE };
//     LF_ENUM_NAMES(UnitClass, {UnitClass::Rifleman, "Rifleman"}, {UnitClass::Shield, "Shield"},
//                   {UnitClass::NONE, "NONE"})
// The table is found by argument-dependent lookup, so it works for enums of any namespace.

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { LfEnumNames(e) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

template <NamedEnum E>
std::span<const EnumEntry<E>> EnumNames() {
    return LfEnumNames(E{});
}

// The value's name, or an empty view for a value without one.
template <NamedEnum E>
std::string_view EnumToString(E value) {
    for (const auto& entry : EnumNames<E>()) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return {};
}

template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view name) {
    for (const auto& entry : EnumNames<E>()) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// "Rifleman, Shield, NONE": for messages that list what would have been accepted.
template <NamedEnum E>
std::string EnumNameList() {
    std::string out;
    for (const auto& entry : EnumNames<E>()) {
        out += (out.empty() ? "" : ", ") + std::string(entry.name);
    }
    return out;
}

} // namespace engine

#define LF_ENUM_NAMES(Enum, ...)                                                                             \
    [[maybe_unused]] inline std::span<const ::engine::EnumEntry<Enum>> LfEnumNames(Enum) {                   \
        static constexpr ::engine::EnumEntry<Enum> ENTRIES[] = {__VA_ARGS__};                                \
        return ENTRIES;                                                                                      \
    }
