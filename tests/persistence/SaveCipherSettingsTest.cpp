#include <gtest/gtest.h>

#include "engine/crypto/Aes128Cbc.h"

namespace {

// The cipher settings are the game's build settings: a bad value in the CMake cache must fail here,
// not as a save nobody can read.
TEST(SaveCipherSettingsTest, TheBuildsKeyAndIvAreValid) {
    EXPECT_TRUE(engine::Aes128Cbc::KeyFromHex(LF_SAVE_AES_KEY));
    EXPECT_TRUE(engine::Aes128Cbc::KeyFromHex(LF_SAVE_AES_IV));
}

} // namespace
