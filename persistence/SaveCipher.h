#pragma once
// AES-128-CBC with PKCS#7 padding for the save file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lanefront {

using AesBlock = std::array<std::uint8_t, 16>;

class SaveCipher {
public:
    // Empty on failure.
    static std::string Encrypt(std::string_view plain, const AesBlock& key, const AesBlock& iv);
    // False with `error` set when the bytes do not decrypt (wrong key, damage, bad padding).
    static bool Decrypt(std::string_view cipher, const AesBlock& key, const AesBlock& iv, std::string& plain,
                        std::string& error);
    // 32 hex digits to 16 bytes; false when the text is not that.
    static bool ParseHex(std::string_view hex, AesBlock& out);
};

} // namespace lanefront
