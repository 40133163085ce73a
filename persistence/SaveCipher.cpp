/*
 * Turns text into cipher bytes and back through OpenSSL's EVP calls. Encrypt and Decrypt share one
 * routine that differs only in a direction flag, and both must be given the same key and iv for
 * the text to come back. ParseHex stands apart and makes a block of the type used for key and iv.
 * No state is kept between calls.
 */
#include "persistence/SaveCipher.h"

#include <openssl/evp.h>

#include <memory>

namespace lanefront {
namespace {

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

bool Run(bool encrypt, std::string_view in, const AesBlock& key, const AesBlock& iv, std::string& out) {
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        return false;
    }
    // Padding can add up to a whole block: 5 bytes become 16, and 16 become 32. The buffer is cut
    // to the real length at the end.
    out.resize(in.size() + 16);
    int n1 = 0, n2 = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    // The final call writes straight after the first n1 bytes. When decrypting, it is the one that
    // checks the padding, so plain bytes may already be in `out` when it fails; hence the clear.
    if (EVP_CipherUpdate(ctx.get(), dst, &n1, reinterpret_cast<const unsigned char*>(in.data()),
                         static_cast<int>(in.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), dst + n1, &n2) != 1) {
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(n1 + n2));
    return true;
}

} // namespace

std::string SaveCipher::Encrypt(std::string_view plain, const AesBlock& key, const AesBlock& iv) {
    std::string out;
    return Run(true, plain, key, iv, out) ? out : std::string();
}

bool SaveCipher::Decrypt(std::string_view cipher, const AesBlock& key, const AesBlock& iv, std::string& plain,
                         std::string& error) {
    // Padded output is whole blocks, so another length is refused with its own reason. Empty input
    // passes here and fails at the padding check.
    if (cipher.size() % 16 != 0) {
        error = "its length " + std::to_string(cipher.size()) + " is not a multiple of 16 bytes";
        return false;
    }
    if (!Run(false, cipher, key, iv, plain)) {
        error = "it does not decrypt under the save key (damaged, or written with another key)";
        return false;
    }
    return true;
}

bool SaveCipher::ParseHex(std::string_view hex, AesBlock& out) {
    if (hex.size() != 32) {
        return false;
    }
    auto digit = [](char c) -> int {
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
    };
    // The high digit comes first: "a7" gives 10 * 16 + 7 = 167. A bad digit leaves the bytes
    // before it already written to `out`.
    for (size_t i = 0; i < 16; ++i) {
        int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return true;
}

} // namespace lanefront
