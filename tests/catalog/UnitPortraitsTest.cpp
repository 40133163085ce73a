// Unit portraits: with a window, start-up renders every kind's body onto a disc under the name
// the catalog gives it; headless, no picture is made and the screens keep their plain icons.

#include <cstdlib>

#include "catalog/UnitPortraits.h"
#include "catalog/UnitsDataManager.h"
#include "catalog/UnitsLevelUpData.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "tests/core/GameTestFixture.h"
#include "tests/engine/render/GraphicsDriverPin.h"

namespace lanefront::testing {
namespace {

class UnitPortraitsTest : public GameTestFixture {
protected:
    // Loads the first scene and runs one frame, after which the catalog is reachable and any
    // portraits have been made. A window, if wanted, has to be installed before this call.
    void StartUp() {
        Shipped().RegisterScenes(app->Scenes());
        app->Scenes().LoadSceneNow(GameSceneManager::INITIALIZE_SCENE_INDEX);
        app->Step();
    }
    const std::vector<UnitSpriteInfo>& Kinds() {
        return GameManager::Instance()->UnitsDataManager()->UnitSpritesData()->spriteInfos;
    }
};

TEST_F(UnitPortraitsTest, WithAWindowEveryKindGetsItsBodyOnADisc) {
    // The 0 leaves a driver already set in the environment in place.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::PlatformOptions options;
    options.headless = false;
    options.window.width = 270;
    options.window.height = 480;
    options.window.hidden = true;
    options.window.realTimePacing = false;
    options.window.signalHandlers = false;
    // A machine that cannot open a window skips the test instead of failing it.
    try {
        engine::Platform::Install(*app, options);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no window here: " << e.what();
    }
    rendertest::PinGraphicsDrivers();
    StartUp();
    ASSERT_FALSE(Kinds().empty());
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const UnitSpriteInfo& kind : Kinds()) {
        const engine::Sprite* sprite = engine::SpriteRegistry::Get().Find(kind.sprite);
        ASSERT_NE(sprite, nullptr) << kind.sprite;
        ASSERT_EQ(sprite->Width(), 192);
        const int w = sprite->Width();
        // In a picture 192 wide the centre is at 96. Pixel (2, 2) is about 133 from it, outside a
        // disc of radius 96, while (96, 3) is 93 away and inside.
        EXPECT_LT(sprite->GetPixel(2, 2).a, 0.05f) << kind.sprite << ": clear outside the disc";
        EXPECT_GT(sprite->GetPixel(w / 2, 3).a, 0.95f) << kind.sprite << ": the disc reaches the edge";
        // The unit covers part of the middle in colours other than the backdrop's.
        int unit = 0, middle = 0;
        // The middle half runs from 48 to 143 each way, 9216 pixels, so more than 921 must differ
        // from the backdrop. Grey (0.5, 0.5, 0.5) differs by 1.38 in total and counts; (0.9, 0.9,
        // 0.95) differs by 0.13 and does not.
        for (int y = w / 4; y < 3 * w / 4; ++y) {
            for (int x = w / 4; x < 3 * w / 4; ++x, ++middle) {
                engine::Color c = sprite->GetPixel(x, y);
                unit += std::abs(c.r - 0.93f) + std::abs(c.g - 0.95f) + std::abs(c.b - 1.0f) > 0.15f ? 1 : 0;
            }
        }
        EXPECT_GT(unit, middle / 10) << kind.sprite;
        pictures.push_back(sprite->Pixels());
    }
    // Pictures were gathered in catalog order, so index i means the same kind in both lists. Each
    // is compared with the first alone.
    for (size_t i = 1; i < pictures.size(); ++i) {
        EXPECT_NE(pictures[i], pictures[0]) << Kinds()[i].sprite << " looks like " << Kinds()[0].sprite;
    }
}

TEST_F(UnitPortraitsTest, HeadlessMakesNoPicture) {
    // This test installs no platform before start-up, which is what leaves it headless.
    StartUp();
    for (const UnitSpriteInfo& kind : Kinds()) {
        EXPECT_EQ(engine::SpriteRegistry::Get().Find(kind.sprite), nullptr) << kind.sprite;
    }
}

} // namespace
} // namespace lanefront::testing
