/*
 * Encrypt and Decrypt are thin entries to Run, which drives one OpenSSL cipher context through
 * start, data and final padding. Failures from OpenSSL come back as a Result message. The hex
 * helpers convert between text and bytes and hold no state.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <algorithm>
#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine {
namespace {

// Lets unique_ptr free the context on every return path of Run.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

Result<std::vector<std::uint8_t>> Run(bool encrypt, const Aes128Cbc::Key& key, const Aes128Cbc::Iv& iv,
                                      std::span<const std::uint8_t> input) {
    const char* verb = encrypt ? "encrypt" : "decrypt";
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        // OpenSSL queues errors per thread; left there, they could be mistaken for the failure of
        // a later call.
        ERR_clear_error();
        return Result<std::vector<std::uint8_t>>::Fail(std::string("cannot ") + verb +
                                                       ": the cipher did not start");
    }
    // One spare block covers the padding: 16 bytes of plaintext give 32 of ciphertext.
    std::vector<std::uint8_t> output(input.size() + Aes128Cbc::BLOCK_SIZE);
    size_t written = 0;
    // The cipher takes int lengths; feed big inputs in pieces.
    constexpr size_t PIECE = 1 << 20;
    // The context carries part blocks and the chaining value from piece to piece, so the result
    // equals one big call. Empty input skips the loop, and when encrypting the padding block comes
    // from the final step alone.
    for (size_t offset = 0; offset < input.size(); offset += PIECE) {
        int length = static_cast<int>(std::min(PIECE, input.size() - offset));
        int produced = 0;
        if (EVP_CipherUpdate(ctx.get(), output.data() + written, &produced, input.data() + offset, length) !=
            1) {
            ERR_clear_error();
            return Result<std::vector<std::uint8_t>>::Fail(std::string("cannot ") + verb + " the data");
        }
        // May differ from length: when decrypting, the last block is held back until its padding
        // can be checked, so 32 bytes in give 16 here and 0 to 15 at the end.
        written += static_cast<size_t>(produced);
    }
    int produced = 0;
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &produced) != 1) {
        ERR_clear_error();
        return Result<std::vector<std::uint8_t>>::Fail(
            encrypt ? "cannot encrypt the data"
                    : "cannot decrypt: bad padding (a wrong key or damaged data)");
    }
    written += static_cast<size_t>(produced);
    output.resize(written);
    return output;
}

} // namespace

Result<std::vector<std::uint8_t>> Aes128Cbc::Encrypt(const Key& key, const Iv& iv,
                                                     std::span<const std::uint8_t> plaintext) {
    return Run(true, key, iv, plaintext);
}

Result<std::vector<std::uint8_t>> Aes128Cbc::Decrypt(const Key& key, const Iv& iv,
                                                     std::span<const std::uint8_t> ciphertext) {
    if (ciphertext.empty()) {
        return Result<std::vector<std::uint8_t>>::Fail("cannot decrypt: the data is empty");
    }
    // Checked here so that a cut-off input, such as 40 bytes (8 over), gets its own message and
    // not the one for bad padding.
    if (ciphertext.size() % BLOCK_SIZE != 0) {
        return Result<std::vector<std::uint8_t>>::Fail("cannot decrypt: the data is " +
                                                       std::to_string(ciphertext.size()) +
                                                       " bytes long, not a whole number of 16-byte blocks");
    }
    return Run(false, key, iv, ciphertext);
}

Result<Aes128Cbc::Key> Aes128Cbc::KeyFromHex(std::string_view hex, std::string_view what) {
    if (hex.size() != 2 * KEY_SIZE) {
        return Result<Key>::Fail(std::string(what) + " must be 32 hex digits, not " +
                                 std::to_string(hex.size()) + " characters ('" + std::string(hex) + "')");
    }
    auto bytes = HexToBytes(hex);
    if (!bytes) {
        return Result<Key>::Fail(std::string(what) + ": " + bytes.Error());
    }
    // Key and Iv are the same array type, so the result also serves as an IV. The length check
    // above makes bytes exactly 16 long, which fills the key.
    Key key{};
    std::copy(bytes.Value().begin(), bytes.Value().end(), key.begin());
    return key;
}

Result<std::vector<std::uint8_t>> HexToBytes(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return Result<std::vector<std::uint8_t>>::Fail("hex text has an odd number of digits (" +
                                                       std::to_string(hex.size()) + ")");
    }
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); ++i) {
        int digit = HexDigit(hex[i]);
        if (digit < 0) {
            return Result<std::vector<std::uint8_t>>::Fail("'" + std::string(1, hex[i]) + "' at position " +
                                                           std::to_string(i + 1) + " is not a hex digit");
        }
        // The first digit of a pair moves up four bits when the second arrives: 3f goes 3, then 3
        // * 16 + 15 = 63.
        bytes[i / 2] = static_cast<std::uint8_t>(bytes[i / 2] << 4 | digit);
    }
    return bytes;
}

std::string BytesToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        // High half first, the order HexToBytes reads: 63 becomes 3f.
        hex += DIGITS[b >> 4];
        hex += DIGITS[b & 0xF];
    }
    return hex;
}

} // namespace engine
