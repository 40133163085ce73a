#pragma once
// A 64-bit FNV-1a fingerprint of bytes: checksums and keys that must come out the same from run
// to run and from build to build (a battle's state, an assets folder, a baked file). Quick, and no
// defence against anybody who means to forge one.
//
// The starting value is this game's own, not the textbook offset basis: stored recordings, golden
// battle reports and baked files carry fingerprints made with it.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class Fnv1a {
public:
    static constexpr std::uint64_t START = 1469598103934665603ULL;
    static constexpr std::uint64_t PRIME = 1099511628211ULL;

    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ bytes[i]) * PRIME;
        }
    }
    void AddText(std::string_view text) { AddBytes(text.data(), text.size()); }
    // The value's own bytes: for numbers and plain records, never for a type that holds pointers.
    template <class T>
    void AddValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
        AddBytes(&value, sizeof value);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = START;
};

inline std::uint64_t Fnv1aOfText(std::string_view text) {
    Fnv1a fnv;
    fnv.AddText(text);
    return fnv.Value();
}

} // namespace engine
