/*
 * Checks the rules by which the live player database changes its record and keeps the save file in
 * step with it. Most tests make a database over the fixture's asset, call its methods, and compare
 * what it reports with the record decrypted from disk. Outside a frame each change is saved before
 * the call returns, while the changes made inside one frame share a single save at its end.
 * Listeners to the soft currency event run after the save, so they may read the file.
 */
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

using QuillPackage::DatabaseAndData::DatabaseDataClass;

class PlayerDataBaseTest : public GameTestFixture {};

TEST_F(PlayerDataBaseTest, ItemAmountsFollowTheirRules) {
    // One change and the state expected after it. The steps run in order on the same database, so
    // each expected amount builds on the steps before it.
    struct Step {
        const char* what;
        bool add;
        S_ItemAmount item;
        int expectedAmount;
        size_t expectedEntries;
    };
    PlayerDataBase& db = MakeDatabase();
    EXPECT_EQ(db.GetItemAmount(ItemKey::HardCurrency), 0);
    EXPECT_TRUE(db.ItemsAmount().empty()) << "reading an untouched key adds no entry";
    // SniperCopy goes 0, then 4, then up to the cap and stays there; SoftCurrency goes 120, 0, 0,
    // 0. The INT32_MAX and INT32_MIN steps would overflow if computed in 32 bits: 4 + 2147483647
    // does not fit, and neither does the negation of INT32_MIN.
    const Step steps[] = {
        {"removing an absent key leaves a zero entry", false, {ItemKey::SniperCopy, 3}, 0, 1},
        {"adding grows the entry", true, {ItemKey::SoftCurrency, 120}, 120, 2},
        {"removing more than owned leaves exactly 0", false, {ItemKey::SoftCurrency, 500}, 0, 2},
        {"a negative add stops at 0, as the save keeps no debts", true, {ItemKey::SoftCurrency, -7}, 0, 2},
        {"an existing key keeps its one entry", true, {ItemKey::SniperCopy, 4}, 4, 2},
        {"a sum past what the save keeps stops at the largest amount",
         true,
         {ItemKey::SniperCopy, INT32_MAX},
         QuillPackage::DatabaseAndData::MAX_SAVED_AMOUNT,
         2},
        {"removing past the smallest amount gives 0", false, {ItemKey::SoftCurrency, INT32_MAX}, 0, 2},
        {"a negative removal past 32 bits stops too",
         false,
         {ItemKey::SniperCopy, INT32_MIN},
         QuillPackage::DatabaseAndData::MAX_SAVED_AMOUNT,
         2},
    };
    for (const Step& s : steps) {
        if (s.add) {
            db.AddItem(s.item);
        } else {
            db.RemoveItem(s.item);
        }
        EXPECT_EQ(db.GetItemAmount(s.item.Key), s.expectedAmount) << s.what;
        EXPECT_EQ(db.ItemsAmount().size(), s.expectedEntries) << s.what;
        EXPECT_EQ(ReadSave().ItemsAmount, db.ItemsAmount()) << s.what << ": the file follows every change";
    }
    // SniperCopy came first, through a removal that found nothing, and that zero entry still fixes
    // its place in the list.
    EXPECT_EQ(db.ItemsAmount().front().Key, ItemKey::SniperCopy) << "entries stay in order of first use";
}

TEST_F(PlayerDataBaseTest, SoftCurrencyEventFollowsOnlySoftCurrencyAndComesAfterTheSave) {
    PlayerDataBase& db = MakeDatabase();
    std::vector<int> amountsOnDisk;
    // Reads the file from inside the callback; had the event fired before the save, the old amount
    // would be recorded.
    db.OnUpdateSoftCurrency.Subscribe([&] {
        auto onDisk = ReadSave();
        // The -1 stands for a file without items, a value no saved amount can have, so an event
        // that came too early is visible in the result.
        amountsOnDisk.push_back(onDisk.ItemsAmount.empty() ? -1 : onDisk.ItemsAmount.front().Amount);
    });
    db.AddItem({ItemKey::SoftCurrency, 50});
    db.AddItem({ItemKey::HardCurrency, 5});
    db.AddItem({ItemKey::RiflemanCopy, 2});
    db.RemoveItem({ItemKey::RiflemanCopy, 1});
    db.RemoveItem({ItemKey::SoftCurrency, 20});
    // Two entries for five changes: 50 after the first addition and 50 - 20 = 30 after the last
    // removal. The other currencies and copies stay silent.
    EXPECT_EQ(amountsOnDisk, (std::vector<int>{50, 30}));
}

TEST_F(PlayerDataBaseTest, UnitChangesAndTheAnnouncementMailbox) {
    PlayerDataBase& db = MakeDatabase();
    // Clearing when nothing has been announced is allowed and leaves NONE.
    db.ClearNewUnlockedUnit();
    EXPECT_EQ(db.UnlockedUnit(), UnitClass::NONE);

    db.UnlockUnit(UnitClass::Sniper, 1);
    db.LevelUpUnit(UnitClass::Sniper);
    db.LevelUpUnit(UnitClass::Sniper);
    ASSERT_NE(db.GetUnlockedUnit(UnitClass::Sniper), nullptr);
    // Unlocked at 1 and levelled up twice gives 3, which makes the reset to 1 below visible.
    EXPECT_EQ(db.GetUnlockedUnit(UnitClass::Sniper)->UnitLevel, 3);
    db.ClearNewUnlockedUnit();

    db.UnlockUnit(UnitClass::Sniper, 1);
    EXPECT_EQ(db.GetUnlockedUnit(UnitClass::Sniper)->UnitLevel, 1) << "an unlock of an owned kind resets it";
    EXPECT_EQ(db.UnlockedUnit(), UnitClass::Sniper) << "and still announces it";
    EXPECT_EQ(db.UnlockedUnits().size(), 1u);

    std::string before = ReadSaveBytes();
    // With the file deleted, any save at all would bring it back, so its absence proves that
    // nothing was written.
    std::filesystem::remove(SavePath());
    db.LevelUpUnit(UnitClass::Drone);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "levelling up a kind not owned saves nothing";
    EXPECT_EQ(db.GetUnlockedUnit(UnitClass::Drone), nullptr);
    EXPECT_FALSE(before.empty());
}

// Completions are counted per state key: a new key starts a record at 1, and a known key raises
// its own count.
TEST_F(PlayerDataBaseTest, CompletingANewStateTwiceMakesOneRecordOfTwo) {
    PlayerDataBase& db = MakeDatabase();
    db.CompleteLevel("texas");
    db.CompleteLevel("texas");
    db.CompleteLevel("ohio");
    ASSERT_EQ(db.StateSaveDatas().size(), 2u);
    EXPECT_EQ(db.StateSaveDatas()[0], StateSaveData("texas", 2));
    EXPECT_EQ(ReadSave().StateSaveData, db.StateSaveDatas());
}

TEST_F(PlayerDataBaseTest, ASecondDatabaseRemovesItselfAndTheFirstKeepsServing) {
    PlayerDataBase& first = MakeDatabase();
    engine::GameObject& second = app->CreateGameObject("copy");
    second.AddComponent<PlayerDataBase>().database = &databaseAsset;
    // The step gives the second database the chance to notice the first and remove its whole game
    // object.
    app->Step();
    EXPECT_EQ(PlayerDataBase::Instance(), &first);
    EXPECT_EQ(app->FindGameObject("copy"), nullptr);
}

TEST_F(PlayerDataBaseTest, FirstInitializationReloadsTheFileThenClearsTheFlag) {
    PlayerDataBase& db = MakeDatabase();
    db.AddItem({ItemKey::SoftCurrency, 10});
    // Done behind the database's back, so only a reload from the file can bring the 10 back.
    databaseAsset.databaseData.ItemsAmount.clear(); // a change that never reached the file
    db.OnFirstInitialization();
    EXPECT_EQ(db.GetItemAmount(ItemKey::SoftCurrency), 10);
    EXPECT_FALSE(db.IsFirstTime());
    // Read from disk because the cleared flag must be saved too, or the next start would count as
    // the first again.
    EXPECT_FALSE(ReadSave().IsFirstTime);
}

// A battle's end pays, completes and unlocks in one frame: one write at the frame's end, and the
// file holds all of it before the next frame begins.
TEST_F(PlayerDataBaseTest, TheChangesOfOneFrameAreOneSaveWrittenBeforeTheFrameEnds) {
    class BattleEnd : public engine::Component {
        LF_COMPONENT(BattleEnd)
    public:
        PlayerDataBase* db = nullptr;
        // Without this, Update would repeat the rewards in every frame, and the amounts and the
        // write count would depend on the number of steps.
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                db->CompleteLevel("s1");
                db->AddItem({ItemKey::SoftCurrency, 30});
                db->UnlockUnit(UnitClass::Drone, 1);
            }
        }
    };
    PlayerDataBase& db = MakeDatabase();
    app->CreateGameObject("end").AddComponent<BattleEnd>().db = &db;
    int writes = 0;
    // Subscribed after the setup, so a write made while creating the database is not counted.
    auto listener = QuillPackage::DatabaseAndData::AESDataStorer::OnFileWritten().Subscribe(
        [&](const std::string&, std::size_t) { ++writes; });
    app->Step();
    // The callback refers to the local counter and the event outlives this test, so it has to be
    // removed before the function returns.
    QuillPackage::DatabaseAndData::AESDataStorer::OnFileWritten().Unsubscribe(listener);
    EXPECT_EQ(writes, 1);
    // Read straight after the step, with no further frame, so what is on disk was written within
    // that frame.
    DatabaseDataClass onDisk = ReadSave();
    EXPECT_EQ(onDisk.StateSaveData, db.StateSaveDatas());
    EXPECT_EQ(onDisk.ItemsAmount, db.ItemsAmount());
    EXPECT_EQ(onDisk.UnlockedUnits, db.UnlockedUnits());
}

} // namespace
} // namespace lanefront::testing
