#pragma once
// A fresh App, a fresh data folder and a small campaign built in code, for every test of the game's
// start-up, save and progression. Every single instance dies with the App.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/LevelData.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsLevelUpData.h"
#include "core/GameAssets.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/random/Random.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileStorage.h"
#include "engine/storage/Preferences.h"
#include "meta/RewardDataBase.h"
#include "meta/StateData.h"
#include "persistence/AESDataClassesHelper.h"
#include "persistence/AESDataStorer.h"
#include "persistence/DatabaseData.h"
#include "persistence/PlayerDataBase.h"
#include "persistence/PlayerKeysData.h"

namespace lanefront::testing {

// States of the given level counts, keyed "s1", "s2"... and named "State 1"...; levels "s1-l1"...
struct TestCampaign {
    std::vector<std::unique_ptr<LevelData>> levels;
    std::vector<std::unique_ptr<StateData>> states;
    std::vector<std::unique_ptr<RewardDataBase>> rewards;

    explicit TestCampaign(const std::vector<int>& levelCounts) {
        for (size_t s = 0; s < levelCounts.size(); ++s) {
            auto state = std::make_unique<StateData>();
            state->stateKey = "s" + std::to_string(s + 1);
            state->stateName = "State " + std::to_string(s + 1);
            state->softCurrencyPerKill = 5;
            for (int l = 0; l < levelCounts[s]; ++l) {
                auto level = std::make_unique<LevelData>();
                level->levelKey = state->stateKey + "-l" + std::to_string(l + 1);
                level->playerBaseMaxHealth = level->enemyBaseMaxHealth = 100;
                state->levelData.push_back(level.get());
                levels.push_back(std::move(level));
            }
            states.push_back(std::move(state));
        }
    }
    std::vector<const StateData*> StateList() const {
        std::vector<const StateData*> out;
        for (const auto& s : states) {
            out.push_back(s.get());
        }
        return out;
    }
    LevelData& Level(int state, int level) {
        return *const_cast<LevelData*>(states[state]->levelData[level]);
    }
    void RewardUnit(int state, int level, UnitClass unit) {
        auto reward = std::make_unique<UnitRewardData>();
        reward->unitToUnlock = unit;
        Level(state, level).rewards.push_back(reward.get());
        rewards.push_back(std::move(reward));
    }
};

class GameTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lanefront-test-XXXXXX";
        folder = mkdtemp(pattern);
        engine::DataFolder::Set(folder);
        engine::Preferences::CloseCurrent();
        engine::PublisherSdk::Reset();
        // Both streams start where a fresh process starts them, whatever the test before drew.
        engine::Random::InitState(engine::GameRandomStream::DEFAULT_SEED);
        engine::VisualRandom::InitState(engine::VisualRandomStream::DEFAULT_SEED);
        engine::Log::SetHook(&GameTestFixture::CollectLog, this);
        app = std::make_unique<engine::App>();
    }
    void TearDown() override {
        app.reset();
        shipped_.reset();
        engine::Log::SetHook(nullptr, nullptr);
        engine::FileStorage::SetFaultHook({});
        engine::Preferences::CloseCurrent();
        engine::PublisherSdk::Reset();
        engine::DataFolder::Set({}); // the next test, or the next fixture, picks its own
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::string SavePath() const {
        return QuillPackage::DatabaseAndData::AESDataClassesHelper::DatabasePath();
    }
    std::string ReadSaveBytes() const {
        std::ifstream in(SavePath(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteSaveBytes(const std::string& bytes) const {
        std::ofstream(SavePath(), std::ios::binary) << bytes;
    }
    // The record as it is on disk now.
    QuillPackage::DatabaseAndData::DatabaseDataClass ReadSave() const {
        auto record = QuillPackage::DatabaseAndData::AESDataStorer::Load<
            QuillPackage::DatabaseAndData::DatabaseDataClass>(SavePath());
        EXPECT_NE(record, nullptr) << "no save at " << SavePath();
        return record ? *record : QuillPackage::DatabaseAndData::DatabaseDataClass{};
    }
    // Writes a plain-text record encrypted as the game would.
    void WriteSaveText(const std::string& text) const { WriteSaveBytes(Encrypt(text)); }
    static std::string
    Encrypt(const std::string& text,
            const engine::Aes128Cbc::Key& key = QuillPackage::DatabaseAndData::AESDataStorer::Key()) {
        auto bytes = engine::Aes128Cbc::Encrypt(
            key, QuillPackage::DatabaseAndData::AESDataStorer::IV(),
            std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        return std::string(bytes.Value().begin(), bytes.Value().end());
    }
    static void MarkFirstBattlePlayed() {
        (void)engine::Preferences::Current().SetInt(
            PlayerKeysData::PlayedTutorial::hasPlayedGameplayFtueTutorial, 1);
    }
    // A player past all three tutorials: the menu and the battles run without them.
    static void MarkTutorialsPlayed() {
        using Keys = PlayerKeysData::PlayedTutorial;
        for (const char* key : {Keys::hasPlayedGameplayFtueTutorial, Keys::hasPlayedStartLevel2FtueTutorial,
                                Keys::hasPlayedLevel2FtueTutorial}) {
            (void)engine::Preferences::Current().SetInt(key, 1);
        }
    }

    // A live player database on its own object.
    PlayerDataBase& MakeDatabase() {
        engine::GameObject& go = app->CreateGameObject("PlayerDataBase");
        auto& db = go.AddComponent<PlayerDataBase>();
        db.database = &databaseAsset;
        return db;
    }

    bool Logged(const std::string& part) const {
        for (const auto& line : log) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    static void CollectLog(engine::LogLevel, std::string_view message, void* user) {
        static_cast<GameTestFixture*>(user)->log.emplace_back(message);
    }

    // The shipped assets, for tests of the real scenes and of what the save says about assets.
    // Declared before the App so that they outlive it.
    GameAssets& Shipped() {
        if (!shipped_) {
            shipped_ = std::make_unique<GameAssets>();
            auto errors = shipped_->LoadShipped();
            EXPECT_TRUE(errors.empty()) << engine::ToString(errors);
        }
        return *shipped_;
    }

    std::string folder;
    std::vector<std::string> log;
    std::unique_ptr<GameAssets> shipped_;
    Database::DatabaseData databaseAsset;
    std::unique_ptr<engine::App> app;
};

} // namespace lanefront::testing
