#pragma once
// AES-128 in CBC mode with PKCS#7 padding, the cipher of the save file. The output matches
// `openssl enc -aes-128-cbc -K <key> -iv <iv>` byte for byte.
//
// CBC has no integrity check: a wrong key or damaged ciphertext is only noticed through the
// padding at the end, which a wrong key passes by chance about once in 256 tries. Callers that
// must tell damage apart (the save file) also check what the plaintext says.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class Aes128Cbc {
public:
    static constexpr size_t KEY_SIZE = 16;   // bytes
    static constexpr size_t BLOCK_SIZE = 16; // bytes; also the IV size
    using Key = std::array<std::uint8_t, KEY_SIZE>;
    using Iv = std::array<std::uint8_t, BLOCK_SIZE>;

    // The ciphertext is 1 to 16 bytes longer than `plaintext` (a whole block of padding when
    // the plaintext already fills its last block; an empty plaintext gives one block).
    static Result<std::vector<std::uint8_t>> Encrypt(const Key& key, const Iv& iv,
                                                     std::span<const std::uint8_t> plaintext);
    // Fails, without a partial plaintext, on an empty ciphertext, one that is not a whole number
    // of blocks, or bad padding (a wrong key or damaged data).
    static Result<std::vector<std::uint8_t>> Decrypt(const Key& key, const Iv& iv,
                                                     std::span<const std::uint8_t> ciphertext);

    // A key or IV written as exactly 32 hex digits (either case). `what` names it in the error
    // ("the save key").
    static Result<Key> KeyFromHex(std::string_view hex, std::string_view what = "the key");
};

// Hex text of any even length to bytes; the error names the first bad character and its place.
Result<std::vector<std::uint8_t>> HexToBytes(std::string_view hex);
// Lowercase hex digits, two per byte.
std::string BytesToHex(std::span<const std::uint8_t> bytes);

} // namespace engine
