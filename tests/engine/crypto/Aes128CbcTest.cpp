/*
 * Tests AES-128 encryption in CBC mode with padding, and the parsing of its keys. Hex text is
 * turned into bytes, encrypted or decrypted under a shared key and initialization vector, and
 * compared as bytes or as hex again. Results are tested as booleans first, because they carry
 * either a value or an error text. The failure tests look for a telling fragment of that text, so
 * its other wording may change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/crypto/Aes128Cbc.h"

using namespace engine;

namespace {

// A malformed literal is recorded as a failure and yields an empty vector, so the calling test
// goes on. EXPECT is used because a googletest ASSERT cannot appear in a function that returns a
// value.
std::vector<std::uint8_t> Hex(std::string_view hex) {
    auto bytes = HexToBytes(hex);
    EXPECT_TRUE(bytes) << bytes.Error();
    return bytes.ValueOr({});
}

// NIST SP 800-38A, F.2.1 (CBC-AES128.Encrypt) and F.2.2 (its inverse).
const Aes128Cbc::Key NIST_KEY = Aes128Cbc::KeyFromHex("2b7e151628aed2a6abf7158809cf4f3c").Value();
// The vector is 16 bytes like the key, so the key parser reads it as well.
const Aes128Cbc::Iv NIST_IV = Aes128Cbc::KeyFromHex("000102030405060708090a0b0c0d0e0f").Value();
// Four blocks of 16 bytes, one on each line of 32 hex digits; the ciphertext below is laid out the
// same way.
const char* NIST_PLAINTEXT = "6bc1bee22e409f96e93d7e117393172a"
                             "ae2d8a571e03ac9c9eb76fac45af8e51"
                             "30c81c46a35ce411e5fbc1191a0a52ef"
                             "f69f2445df4f9b17ad2b417be66c3710";
const char* NIST_CIPHERTEXT = "7649abac8119b246cee98e9b12e9197d"
                              "5086cb9b507219ee95db113a917678b2"
                              "73bed6b8e3c1743b7116e69e22229516"
                              "3ff1caa1681fac09120eca307586e1a7";
// The block of padding that `openssl enc -aes-128-cbc` appends to the same input.
const char* OPENSSL_PADDING_BLOCK = "8cb82807230e1321d3fae00d18cc2012";

TEST(Aes128CbcTest, MatchesThePublishedVectorsAndPadsLikeOpenSslEnc) {
    std::vector<std::uint8_t> plaintext = Hex(NIST_PLAINTEXT);
    auto ciphertext = Aes128Cbc::Encrypt(NIST_KEY, NIST_IV, plaintext);
    ASSERT_TRUE(ciphertext) << ciphertext.Error();
    // The 64 bytes of input fill their blocks exactly, so padding adds a whole fifth block. The
    // published vectors cover the first four and the extra constant the last, 80 bytes in total.
    EXPECT_EQ(BytesToHex(ciphertext.Value()), std::string(NIST_CIPHERTEXT) + OPENSSL_PADDING_BLOCK);

    auto decrypted =
        Aes128Cbc::Decrypt(NIST_KEY, NIST_IV, Hex(std::string(NIST_CIPHERTEXT) + OPENSSL_PADDING_BLOCK));
    ASSERT_TRUE(decrypted) << decrypted.Error();
    EXPECT_EQ(decrypted.Value(), plaintext);
}

TEST(Aes128CbcTest, EveryLengthRoundTripsWithOneToSixteenBytesOfPadding) {
    // The lengths sit on and beside block borders, where the padding size jumps between 1 and 16
    // bytes; the last one is 3 MiB.
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u, 3u << 20}) {
        std::vector<std::uint8_t> plaintext(length);
        for (size_t i = 0; i < length; ++i) {
            // The cast wraps modulo 256. As 7 is odd, the pattern repeats after 256 bytes rather
            // than sooner, so neighbouring blocks differ and a swapped block would show.
            plaintext[i] = static_cast<std::uint8_t>(i * 7 + 3);
        }
        auto ciphertext = Aes128Cbc::Encrypt(NIST_KEY, NIST_IV, plaintext);
        ASSERT_TRUE(ciphertext) << length;
        // Padding is added even to full blocks: 15 bytes give 16, but 16 bytes give 32, and an
        // empty input gives 16.
        EXPECT_EQ(ciphertext.Value().size(), (length / 16 + 1) * 16) << length;
        auto decrypted = Aes128Cbc::Decrypt(NIST_KEY, NIST_IV, ciphertext.Value());
        ASSERT_TRUE(decrypted) << length << ": " << decrypted.Error();
        EXPECT_EQ(decrypted.Value(), plaintext) << length;
    }
}

TEST(Aes128CbcTest, DamagedCiphertextOrWrongKeyIsAnErrorNotACrash) {
    std::string text = R"({"SoftCurrency":120,"Units":[{"UnitClass":0,"UnitLevel":1}]})";
    std::vector<std::uint8_t> good =
        Aes128Cbc::Encrypt(NIST_KEY, NIST_IV, std::vector<std::uint8_t>(text.begin(), text.end())).Value();
    std::vector<std::uint8_t> lastByteFlipped = good;
    // Changing one bit of the final block garbles that whole block on decryption, including its
    // padding. All inputs are fixed, so the outcome is the same on every run.
    lastByteFlipped.back() ^= 0x01;
    Aes128Cbc::Key wrongKey = NIST_KEY;
    wrongKey[0] ^= 0x80;

    struct Case {
        std::string name;
        Aes128Cbc::Key key;
        std::vector<std::uint8_t> data;
        std::string expectedWords;
    };
    // The text is 60 bytes, so the good ciphertext has 64. Cutting one byte leaves 63, which is no
    // multiple of 16 and is refused for its length, before padding matters.
    Case cases[] = {
        {"empty", NIST_KEY, {}, "empty"},
        {"one byte short", NIST_KEY, std::vector<std::uint8_t>(good.begin(), good.end() - 1),
         "16-byte blocks"},
        {"not even one block", NIST_KEY, std::vector<std::uint8_t>(good.begin(), good.begin() + 5),
         "5 bytes"},
        {"last byte flipped", NIST_KEY, lastByteFlipped, "bad padding"},
        {"wrong key", wrongKey, good, "bad padding"},
    };
    for (const Case& c : cases) {
        auto result = Aes128Cbc::Decrypt(c.key, NIST_IV, c.data);
        ASSERT_FALSE(result) << c.name;
        EXPECT_NE(result.Error().find(c.expectedWords), std::string::npos)
            << c.name << ": " << result.Error();
    }
}

TEST(Aes128CbcTest, KeysAreReadFromExactlyThirtyTwoHexDigits) {
    auto mixedCase = Aes128Cbc::KeyFromHex("2B7E151628AED2A6abf7158809cf4f3c");
    ASSERT_TRUE(mixedCase) << mixedCase.Error();
    EXPECT_EQ(mixedCase.Value(), NIST_KEY);
    // Digits are accepted in either case but written back in lower case.
    EXPECT_EQ(BytesToHex(mixedCase.Value()), "2b7e151628aed2a6abf7158809cf4f3c");

    struct Case {
        std::string hex, expectedWords;
    };
    // Positions in the messages count from 1: the "z" is the 31st character. The last two texts
    // have the full 32 characters, so they get past the length check and fail on the character
    // itself.
    Case cases[] = {
        {"", "32 hex digits, not 0"},
        {"2b7e151628aed2a6abf7158809cf4f3", "not 31"},
        {"2b7e151628aed2a6abf7158809cf4f3c00", "not 34"},
        {"2b7e151628aed2a6abf7158809cf4fzc", "'z' at position 31"},
        {"2b7e151628aed2a6 bf7158809cf4f3c", "' ' at position 17"},
    };
    for (const Case& c : cases) {
        // The second argument is the caller's name for the key, and each message must contain it.
        auto key = Aes128Cbc::KeyFromHex(c.hex, "the save key");
        ASSERT_FALSE(key) << c.hex;
        EXPECT_NE(key.Error().find("the save key"), std::string::npos) << key.Error();
        EXPECT_NE(key.Error().find(c.expectedWords), std::string::npos) << key.Error();
    }
}

} // namespace
