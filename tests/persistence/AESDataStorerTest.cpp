/*
 * Checks how the player's record travels between memory and its encrypted save file. A record is
 * serialized to compact JSON, encrypted and written, and loading runs the same path backwards into
 * a database asset, whose record stays as it was when the load fails. The tests drive this through
 * the save and load helpers, or through a live player database that saves after its changes, and
 * then inspect the raw bytes, the log and the folder. Damage is planted as bad bytes, bad text,
 * injected write errors, killed processes and withdrawn permissions. The fixture's folder, log and
 * database asset are shared by the steps of a test, so tests that loop over cases reset them
 * first.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

using QuillPackage::DatabaseAndData::AESDataClassesHelper;
using QuillPackage::DatabaseAndData::AESDataStorer;
using QuillPackage::DatabaseAndData::CheckRecordShape;
using QuillPackage::DatabaseAndData::DatabaseDataClass;
using QuillPackage::DatabaseAndData::SerializeRecord;

// Two changes in one frame, as a battle's end makes them.
class ChangesInAFrame : public engine::Component {
    LF_COMPONENT(ChangesInAFrame)
public:
    // Doubles as the trigger: Update clears it after the two changes, so a component left in the
    // scene adds nothing in later frames.
    PlayerDataBase* db = nullptr;
    void Update() override {
        if (db) {
            // Both changes fall inside one Update, so they belong to one frame and are expected to
            // cost one save attempt, not two.
            db->AddItem({ItemKey::SoftCurrency, 1});
            db->AddItem({ItemKey::SoftCurrency, 1});
            db = nullptr;
        }
    }
};

class AESDataStorerTest : public GameTestFixture {
protected:
    // A record with every field away from its construction value.
    void FillRecord(DatabaseDataClass& r) {
        // The values differ from the defaults on purpose, since a field that was never written or
        // read back would otherwise still compare equal.
        r.CurrentLevel = 4;
        r.UnlockedUnits = {{UnitClass::Rifleman, 3}, {UnitClass::Drone, 1}};
        // The last argument is the level index, which is not part of the saved text; the round
        // trip expects it back as 0, not 2.
        r.SelectedLevel = SelectedLevelSave(ShippedLevel(), ShippedState(), "State 1", 2);
        r.CurrentPlayingLevelKey = "key";
        r.StateSaveData = {{"s1", 3}, {"s2", 2}};
        r.UnlockedUnitOnLastGame = UnitClass::Drone;
        r.ItemsAmount = {{ItemKey::SoftCurrency, 120}, {ItemKey::DroneCopy, 6}};
        r.LevelsPlayedOnAllEnvironments = 9;
        // A constructed record has true here, so false can only come from a record that was filled
        // or loaded.
        r.IsFirstTime = false;
    }
    // Two levels and states of the shipped campaign, whose ids the save refers to.
    const LevelData* ShippedLevel() { return Shipped().Database().All<LevelData>().at(1); }
    // Level and state are each simply the second of their kind. The tests need ids that resolve,
    // not a state that belongs to the level.
    const StateData* ShippedState() { return Shipped().Database().All<StateData>().at(1); }
};

// Saves one asset and loads into another, so a match can only have come through the file.
TEST_F(AESDataStorerTest, RoundTripRestoresAllNineFieldsButTheLevelIndex) {
    FillRecord(databaseAsset.databaseData);
    AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);

    Database::DatabaseData other;
    // The target starts with other units and items, so a load that appended to the lists instead
    // of replacing them would fail the comparisons below.
    other.databaseData.UnlockedUnits = {{UnitClass::Sniper, 8}};
    other.databaseData.ItemsAmount = {{ItemKey::HardCurrency, 1}};
    // Asserted, because the field comparisons say nothing about the file if the load did not
    // happen.
    ASSERT_TRUE(AESDataClassesHelper::LoadDataFromDataBase(&other));
    const DatabaseDataClass &a = databaseAsset.databaseData, &b = other.databaseData;
    EXPECT_EQ(b.CurrentLevel, a.CurrentLevel);
    EXPECT_EQ(b.UnlockedUnits, a.UnlockedUnits);
    EXPECT_EQ(b.SelectedLevel.LevelData(), a.SelectedLevel.LevelData()) << "asset references come back by id";
    EXPECT_EQ(b.SelectedLevel.StateToPlay(), a.SelectedLevel.StateToPlay());
    EXPECT_EQ(b.SelectedLevel.LastStateName(), "State 1");
    // The saved text has no current state name, so after a load it must follow from the state
    // asset that the id led to.
    EXPECT_EQ(b.SelectedLevel.CurrentStateName(), ShippedState()->StateName());
    EXPECT_EQ(b.SelectedLevel.CurrentLevelIndex(), 0) << "the index is never saved";
    EXPECT_EQ(b.CurrentPlayingLevelKey, a.CurrentPlayingLevelKey);
    EXPECT_EQ(b.StateSaveData, a.StateSaveData);
    EXPECT_EQ(b.UnlockedUnitOnLastGame, a.UnlockedUnitOnLastGame);
    EXPECT_EQ(b.ItemsAmount, a.ItemsAmount);
    EXPECT_EQ(b.LevelsPlayedOnAllEnvironments, a.LevelsPlayedOnAllEnvironments);
    EXPECT_EQ(b.IsFirstTime, a.IsFirstTime);
}

// Pins the exact text: members in a fixed order, no spaces, enums as numbers and absent assets as
// null. Renaming or reordering a member changes what existing save files mean, and this is where
// it shows.
TEST_F(AESDataStorerTest, TextIsCompactInDeclarationOrderWithAssetIds) {
    DatabaseDataClass r;
    r.UnlockedUnits = {{UnitClass::Rifleman, 1}};
    r.ItemsAmount = {{ItemKey::SoftCurrency, 120}};
    // NONE is written as an ordinary number, the 7 in the expected text, and not as null or a
    // missing member.
    r.UnlockedUnitOnLastGame = UnitClass::NONE;
    r.IsFirstTime = false;
    EXPECT_EQ(
        SerializeRecord(r),
        R"({"CurrentLevel":0,"UnlockedUnits":[{"UnitClass":0,"UnitLevel":1}],)"
        R"("SelectedLevel":{"levelData":null,"lastStateName":"","stateToPlay":null},)"
        R"("CurrentPlayingLevelKey":"","StateSaveData":[],"UnlockedUnitOnLastGame":7,)"
        R"("ItemsAmount":[{"Key":0,"Amount":120}],"LevelsPlayedOnAllEnvironments":0,"IsFirstTime":false})");
    r.SelectedLevel = SelectedLevelSave(ShippedLevel(), ShippedState(), "Arizona", 1);
    // The closing brace directly after the state's id shows that the level index, 1 here, is left
    // out of the text.
    EXPECT_NE(SerializeRecord(r).find("\"SelectedLevel\":{\"levelData\":\"" + ShippedLevel()->Id() +
                                      "\",\"lastStateName\":\"Arizona\",\"stateToPlay\":\"" +
                                      ShippedState()->Id() + "\"}"),
              std::string::npos)
        << SerializeRecord(r);
}

// Equal records must give equal bytes, so neither the text nor the encryption may take in anything
// that varies between saves, such as a time or a random start value.
TEST_F(AESDataStorerTest, FilesAreWholeBlocksAndTwoSavesOfOneRecordAreIdentical) {
    AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
    std::string first = ReadSaveBytes();
    AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
    EXPECT_EQ(ReadSaveBytes(), first);
    // Repeats the size check with a longer record, so the block rule is not met merely by one
    // lucky length.
    FillRecord(databaseAsset.databaseData);
    AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
    for (const std::string& bytes : {first, ReadSaveBytes()}) {
        // AES works on blocks of 16 bytes, so a save holds at least one block and never part of
        // one.
        EXPECT_GE(bytes.size(), 16u);
        EXPECT_EQ(bytes.size() % 16, 0u);
    }
    // Counts the entries of the folder after three saves; the save itself is the only one
    // expected.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
        << "no temporary file is left";
}

TEST_F(AESDataStorerTest, AnEmptyFileIsLikeNoFileAndLeavesTheAuthoredRecord) {
    databaseAsset.databaseData.ItemsAmount = {{ItemKey::SoftCurrency, 3}};
    // No save has been written at this point, so this is the missing-file half of the comparison.
    EXPECT_FALSE(AESDataClassesHelper::LoadDataFromDataBase(&databaseAsset));
    WriteSaveBytes("");
    // The lower layer reports an empty file as a null record; the helper above it turns that into
    // false and leaves the asset alone.
    EXPECT_EQ(AESDataStorer::Load<DatabaseDataClass>(SavePath()), nullptr);
    EXPECT_FALSE(AESDataClassesHelper::LoadDataFromDataBase(&databaseAsset));
    EXPECT_EQ(databaseAsset.databaseData.ItemsAmount.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(SavePath())) << "an empty file is not moved aside";
}

// Loading is lenient where the shape check is strict: missing and unknown members are accepted
// here, while CheckRecordShape reports both.
TEST_F(AESDataStorerTest, MissingMembersKeepConstructionValuesAndUnknownOnesAreIgnored) {
    WriteSaveText(R"({"CurrentLevel":2,"Surprise":[1,2],"ItemsAmount":[{"Key":1,"Amount":5}]})");
    // Set to false beforehand to tell two behaviours apart: an absent member takes the
    // construction value, true, and not whatever the record in memory held.
    databaseAsset.databaseData.IsFirstTime = false;
    ASSERT_TRUE(AESDataClassesHelper::LoadDataFromDataBase(&databaseAsset));
    EXPECT_TRUE(databaseAsset.databaseData.IsFirstTime);
    EXPECT_EQ(databaseAsset.databaseData.CurrentLevel, 2);
    EXPECT_EQ(databaseAsset.databaseData.ItemsAmount,
              (std::vector<S_ItemAmount>{{ItemKey::HardCurrency, 5}}));
    // The three leading bytes are the UTF-8 byte order mark, which some text editors put at the
    // start of a file.
    WriteSaveText("\xEF\xBB\xBF{\"CurrentLevel\":5}");
    ASSERT_TRUE(AESDataClassesHelper::LoadDataFromDataBase(&databaseAsset))
        << "a byte order mark is accepted";
    EXPECT_EQ(databaseAsset.databaseData.CurrentLevel, 5);
}

// Each case fails at a different stage, from block size through decryption to JSON, yet the
// outcome must be the same: load returns false, the bytes survive under the suffix, the log names
// that path and saving goes on.
TEST_F(AESDataStorerTest, AnUnreadableFileIsKeptAsideAndLoggedAndTheNextSaveStartsAfresh) {
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
    };
    // The cases are functions because one of them needs a real save on disk, which must be made
    // after the folder is emptied for that case. The first is 21 bytes, one block of 16 and 5
    // over.
    const Case cases[] = {
        {"not a whole block", [] { return std::string(21, 'x'); }},
        {"another key",
         [] {
             // The file is well formed in size and content, and only the key differs, so the
             // failure has to be noticed while decrypting or parsing.
             engine::Aes128Cbc::Key otherKey{};
             otherKey.fill(7);
             return Encrypt(R"({"CurrentLevel":1})", otherKey);
         }},
        {"damaged last block",
         [this] {
             // Starts from a genuine save so that everything but the last byte is right.
             AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
             std::string b = ReadSaveBytes();
             // XOR with a nonzero value changes the byte whatever it was. In CBC mode a changed
             // byte scrambles the whole decrypted block it belongs to, here the last.
             b.back() = static_cast<char>(b.back() ^ 0x5a);
             return b;
         }},
        {"not JSON", [] { return Encrypt("{oops"); }},
        {"not an object", [] { return Encrypt("[1,2]"); }},
    };
    for (const Case& c : cases) {
        // A copy kept aside by the previous case has the same name and could satisfy this case's
        // checks, so the folder is emptied each time.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // The path looked for in the log is the same in every case, so old lines would hide a
        // missing one.
        log.clear();
        // Taken before the write below, since making the damaged case puts an undamaged save at
        // the same path.
        std::string bytes = c.bytes();
        WriteSaveBytes(bytes);
        Database::DatabaseData live;
        live.databaseData.ItemsAmount = {{ItemKey::SoftCurrency, 42}};
        EXPECT_FALSE(AESDataClassesHelper::LoadDataFromDataBase(&live)) << c.what;
        EXPECT_EQ(live.databaseData.ItemsAmount.size(), 1u) << c.what << ": the authored record stays";
        std::string aside = SavePath() + AESDataClassesHelper::UNREADABLE_SUFFIX;
        std::ifstream in(aside, std::ios::binary);
        std::stringstream kept;
        kept << in.rdbuf();
        EXPECT_EQ(kept.str(), bytes) << c.what << ": the file is kept as it was";
        EXPECT_TRUE(Logged(aside)) << c.what << ": the log says where it is";
        // An unreadable file does not block saving, unlike one that cannot be opened: its bytes
        // are already kept aside, so the path is free for a new save.
        AESDataClassesHelper::SaveDataToDataBase(&live);
        EXPECT_EQ(ReadSave().ItemsAmount.size(), 1u) << c.what;
    }
}

TEST_F(AESDataStorerTest, AFailedWriteIsLoggedAndTheNextChangeTriesAgain) {
    // Changes made through the database outside a running frame reach the file at once, which is
    // why the bytes can be read directly after AddItem.
    PlayerDataBase& db = MakeDatabase();
    db.AddItem({ItemKey::SoftCurrency, 2});
    std::string before = ReadSaveBytes();
    // The hook is asked at each step of a write and returns an errno value to make that step fail,
    // or 0 to let it proceed. It is shared by the whole process and stays until it is replaced.
    engine::FileStorage::SetFaultHook([](engine::FileStorage::WriteStep step) {
        return step == engine::FileStorage::WriteStep::WriteData ? ENOSPC : 0;
    });
    db.AddItem({ItemKey::SoftCurrency, 3});
    EXPECT_TRUE(Logged(SavePath())) << "the path is named";
    EXPECT_TRUE(Logged("No space left on device")) << "and the reason";
    // Memory holds 2 + 3 = 5 although the file still says 2; a failed save does not undo the
    // change.
    EXPECT_EQ(db.GetItemAmount(ItemKey::SoftCurrency), 5) << "the game goes on";
    EXPECT_EQ(ReadSaveBytes(), before) << "the file keeps what it had";

    // Clears the fault, without which the next save would fail as well.
    engine::FileStorage::SetFaultHook({});
    db.AddItem({ItemKey::SoftCurrency, 1});
    // A save writes the whole record, so the 3 that was lost to the failed write arrives together
    // with the last 1: 2 + 3 + 1 = 6.
    EXPECT_EQ(ReadSave().ItemsAmount, (std::vector<S_ItemAmount>{{ItemKey::SoftCurrency, 6}}));
}

// A full disk or a read-only folder, inside a frame of play: one log line per failed save (not
// one per change, not one per frame), the game goes on, and the first save that can be written
// holds everything.
TEST_F(AESDataStorerTest, FullDiskAndReadOnlyFolderAreLoggedOncePerFailedSaveAndTheNextSaveHoldsAll) {
    struct Case {
        const char* what;
        engine::FileStorage::WriteStep step;
        int error;
        const char* reason;
    };
    // The faults hit the creation of the temporary file, the writing of its data and the final
    // rename, so an old save must survive a failure at each of these steps.
    const Case cases[] = {
        {"full disk", engine::FileStorage::WriteStep::WriteData, ENOSPC, "No space left on device"},
        {"read-only folder", engine::FileStorage::WriteStep::CreateTemporary, EROFS, "Read-only file system"},
        {"failed rename", engine::FileStorage::WriteStep::Rename, EIO, "Input/output error"},
    };
    for (const Case& c : cases) {
        // Run by hand to give each case a fresh fixture, because the log lines and folder entries
        // counted below must belong to this case alone.
        TearDown();
        SetUp();
        // The amounts below are exact sums that start from nothing, so the record is emptied
        // explicitly.
        databaseAsset.databaseData = {};
        PlayerDataBase& db = MakeDatabase();
        // Saved before the fault is set, so there is a good file holding 1 that the failed writes
        // could spoil.
        db.AddItem({ItemKey::SoftCurrency, 1});
        engine::FileStorage::SetFaultHook(
            [&c](engine::FileStorage::WriteStep step) { return step == c.step ? c.error : 0; });
        for (int frame = 0; frame < 3; ++frame) {
            // A new component per frame, since each one acts once. Three frames of two changes
            // give six changes but three save attempts.
            app->CreateGameObject("changes").AddComponent<ChangesInAFrame>().db = &db;
            app->Step();
        }
        app->Step(); // a frame without changes tries nothing
        int lines = 0;
        for (const std::string& line : log) {
            // A line counts only if it names both the path and the reason, so other log output
            // does not disturb the total.
            lines += line.find(SavePath()) != std::string::npos && line.find(c.reason) != std::string::npos
                         ? 1
                         : 0;
        }
        EXPECT_EQ(lines, 3) << c.what << ": one line per failed save";
        // The 1 from before the fault plus three frames of two changes makes 7 in memory.
        EXPECT_EQ(db.GetItemAmount(ItemKey::SoftCurrency), 1 + 3 * 2) << c.what << ": the game goes on";
        EXPECT_EQ(ReadSave().ItemsAmount.front().Amount, 1) << c.what << ": the file keeps what it had";
        engine::FileStorage::SetFaultHook({});
        db.AddItem({ItemKey::SoftCurrency, 1});
        // The 7 in memory plus this 1 makes 8, so all six changes whose saves failed are in the
        // file.
        EXPECT_EQ(ReadSave().ItemsAmount.front().Amount, 8) << c.what << ": the next save holds everything";
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
            << c.what << ": no temporary file is left";
    }
}

// Kills a process that saves without pause, at 20 different moments, and expects a complete record
// every time. This rests on a new save replacing the old one in a single step, never overwriting
// it in place.
TEST_F(AESDataStorerTest, AKillDuringSavesLeavesAReadableFile) {
    FillRecord(databaseAsset.databaseData);
    // Gives the first round a valid file even if the child dies before it finishes a save of its
    // own.
    AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
    for (int round = 0; round < 20; ++round) {
        // The child works on a copy of the memory, so its changes to the record never reach the
        // parent; only the file is shared.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Has no exit on purpose: the child must not return into the test runner, and ends
            // only by the signal.
            for (int i = 0;; ++i) {
                databaseAsset.databaseData.CurrentLevel = i;
                // The list length moves between 1 and 40, so successive saves differ in size and a
                // mix of old and new bytes would not pass as a record.
                databaseAsset.databaseData.ItemsAmount.resize(1 + i % 40,
                                                              S_ItemAmount(ItemKey::SoftCurrency, i));
                AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
            }
        }
        // The wait grows from 2000 to 15300 microseconds over the rounds, which spreads the kill
        // over different points of a write.
        usleep(2000 + 700 * round);
        // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up.
        kill(child, SIGKILL);
        // Waits until the child is really gone; otherwise it might still be writing during the
        // load, and would remain as a zombie.
        waitpid(child, nullptr, 0);
        auto record = AESDataStorer::Load<DatabaseDataClass>(SavePath());
        ASSERT_NE(record, nullptr) << "round " << round;
        // The saved record has false here and a newly constructed one has true, so this tells a
        // real load from a fallback.
        EXPECT_FALSE(record->IsFirstTime);
    }
}

// Covers both answers: false when nothing was there to delete, true when a file was removed.
TEST_F(AESDataStorerTest, CleanSaysWhetherThereWasAFile) {
    EXPECT_FALSE(AESDataStorer::Clean(SavePath()));
    AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
    EXPECT_TRUE(AESDataStorer::Clean(SavePath()));
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(AESDataStorerTest, ShapeCheckNamesTheFirstProblem) {
    // Built from a constructed record so that every member is present. Each bad text below is this
    // one with a single piece exchanged.
    std::string good = SerializeRecord(DatabaseDataClass{});
    EXPECT_EQ(CheckRecordShape(good), "");
    struct Case {
        std::string text, mustContain;
    };
    // Changes the first occurrence only. If the fragment is not in the text, find gives npos and
    // std::string::replace throws, so a case that no longer matches the format fails instead of
    // testing nothing.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        t.replace(t.find(from), from.size(), to);
        return t;
    };
    // The large numbers probe two separate limits. 4294967296 is 2 to the power 32 and would
    // become 0 if cut to 32 bits, and 18446744073709551615 would become -1. 2147483647 does fit,
    // and is refused only by the range of the amount.
    const Case cases[] = {
        {"[]", "expected an object"},
        {"{\"CurrentLevel\":", "not valid JSON"},
        {replace("\"IsFirstTime\":true", "\"IsFirstTime\":1"), "IsFirstTime: expected true or false"},
        {replace(",\"IsFirstTime\":true", ""), "IsFirstTime: is missing"},
        {replace("\"CurrentLevel\":0", "\"CurrentLevel\":0,\"Extra\":1"), "Extra: is not a member"},
        {replace("\"UnlockedUnits\":[]", "\"UnlockedUnits\":[{\"UnitClass\":9,\"UnitLevel\":1}]"),
         "UnlockedUnits[0].UnitClass: 9 is outside 0..7"},
        {replace("\"ItemsAmount\":[]", "\"ItemsAmount\":[{\"Key\":0}]"), "ItemsAmount[0].Amount: is missing"},
        {replace("\"CurrentLevel\":0", "\"CurrentLevel\":4294967296"),
         "CurrentLevel: 4294967296 does not fit in 32 bits"},
        {replace("\"ItemsAmount\":[]", "\"ItemsAmount\":[{\"Key\":0,\"Amount\":18446744073709551615}]"),
         "ItemsAmount[0].Amount: 18446744073709551615 does not fit in 32 bits"},
        {replace("\"ItemsAmount\":[]", "\"ItemsAmount\":[{\"Key\":0,\"Amount\":2147483647}]"),
         "ItemsAmount[0].Amount: 2147483647 is outside 0..1000000000"},
        {replace("\"ItemsAmount\":[]", "\"ItemsAmount\":[{\"Key\":0,\"Amount\":-1}]"),
         "ItemsAmount[0].Amount: -1 is outside"},
        {replace("\"UnlockedUnits\":[]", "\"UnlockedUnits\":[{\"UnitClass\":0,\"UnitLevel\":0}]"),
         "UnlockedUnits[0].UnitLevel: 0 is outside 1.."},
        {replace("\"StateSaveData\":[]",
                 "\"StateSaveData\":[{\"StateKey\":\"a\",\"FinishedLevelAmount\":-2}]"),
         "StateSaveData[0].FinishedLevelAmount: -2 is outside 0.."},
        {replace("\"levelData\":null", "\"levelData\":3"), "SelectedLevel.levelData: expected an asset id"},
    };
    for (const Case& c : cases) {
        std::string problem = CheckRecordShape(c.text);
        // Looks for a fragment, not the full message, so some cases can leave out the upper limit
        // or the end of the wording.
        EXPECT_NE(problem.find(c.mustContain), std::string::npos) << c.text << " -> " << problem;
    }
}

// Saves written before the record was described by one table must read and write back unchanged.
TEST_F(AESDataStorerTest, ASaveOfTheEarlierFormatComesBackByteForByte) {
    const std::string level = ShippedLevel()->Id(), state = ShippedState()->Id();
    const std::string text =
        R"({"CurrentLevel":3,"UnlockedUnits":[{"UnitClass":0,"UnitLevel":6},{"UnitClass":2,"UnitLevel":1}],)"
        R"("SelectedLevel":{"levelData":")" +
        level + R"(","lastStateName":"Arizona","stateToPlay":")" + state +
        R"("},"CurrentPlayingLevelKey":"k","StateSaveData":[{"StateKey":"s1","FinishedLevelAmount":4}],)"
        R"("UnlockedUnitOnLastGame":7,"ItemsAmount":[{"Key":0,"Amount":900},{"Key":4,"Amount":2}],)"
        R"("LevelsPlayedOnAllEnvironments":5,"IsFirstTime":false})";
    // The text goes through the fixture's encryption, so the bytes read back next are what the
    // game's own save has to reproduce.
    WriteSaveText(text);
    const std::string bytes = ReadSaveBytes();
    ASSERT_TRUE(AESDataClassesHelper::LoadDataFromDataBase(&databaseAsset));
    // Nothing may be added, dropped or reordered between loading and serializing, down to the
    // exact text.
    EXPECT_EQ(SerializeRecord(databaseAsset.databaseData), text);
    AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
    EXPECT_EQ(ReadSaveBytes(), bytes);
    EXPECT_EQ(CheckRecordShape(text), "");
    // A text that is already well formed must pass through normalizing unchanged.
    EXPECT_EQ(QuillPackage::DatabaseAndData::NormalizeRecordText(text), text);
}

TEST_F(AESDataStorerTest, BadEntriesAreDroppedOneByOneTheRestIsKeptAndTheRepairIsSaved) {
    // Each list holds one good entry, in first place, followed by bad ones: a level that is a
    // string, a level of 0, a negative count, a key past 7, an amount too large for 32 bits and a
    // bare number. Single members are damaged too, and the valid CurrentLevel comes last to show
    // that reading continues past every problem.
    const std::string text =
        R"({"UnlockedUnits":[{"UnitClass":0,"UnitLevel":6},{"UnitClass":0,"UnitLevel":"x"},{"UnitClass":3,"UnitLevel":0}],)"
        R"("StateSaveData":[{"StateKey":"s1","FinishedLevelAmount":2},{"StateKey":"s2","FinishedLevelAmount":-1}],)"
        R"("ItemsAmount":[{"Key":0,"Amount":900},{"Key":8,"Amount":1},{"Key":1,"Amount":18446744073709551615},7],)"
        R"("SelectedLevel":{"levelData":5,"lastStateName":"Arizona"},)"
        R"("LevelsPlayedOnAllEnvironments":2147483647,"IsFirstTime":"no","CurrentLevel":2})";
    WriteSaveText(text);
    // Read before the load, because the load itself replaces the file with the repaired record.
    const std::string original = ReadSaveBytes();
    // A repaired record counts as loaded; false is for files from which no record could be taken.
    ASSERT_TRUE(AESDataClassesHelper::LoadDataFromDataBase(&databaseAsset));
    const DatabaseDataClass& r = databaseAsset.databaseData;
    EXPECT_EQ(r.UnlockedUnits, (std::vector<UnitSaveData>{{UnitClass::Rifleman, 6}}));
    EXPECT_EQ(r.StateSaveData, (std::vector<StateSaveData>{{"s1", 2}}));
    EXPECT_EQ(r.ItemsAmount, (std::vector<S_ItemAmount>{{ItemKey::SoftCurrency, 900}}));
    EXPECT_EQ(r.SelectedLevel.LastStateName(), "Arizona") << "the good half of an object is kept";
    // An out-of-range value falls back to the construction value and is not clamped to the nearest
    // limit.
    EXPECT_EQ(r.LevelsPlayedOnAllEnvironments, 0);
    EXPECT_TRUE(r.IsFirstTime);
    EXPECT_EQ(r.CurrentLevel, 2);
    // The indices refer to the positions in the file: ItemsAmount[3] keeps its number although
    // entries 1 and 2 were dropped before it.
    for (const char* line :
         {"UnlockedUnits[1].UnitLevel: expected a whole number; entry dropped",
          "UnlockedUnits[2].UnitLevel: 0 is outside 1..10000; entry dropped",
          "StateSaveData[1].FinishedLevelAmount: -1 is outside 0..1000000; entry dropped",
          "ItemsAmount[1].Key: 8 is outside 0..7; entry dropped",
          "ItemsAmount[2].Amount: 18446744073709551615 does not fit in 32 bits; entry dropped",
          "ItemsAmount[3]: expected an object; entry dropped",
          "SelectedLevel.levelData: expected an asset id or null", "IsFirstTime: expected true or false",
          "LevelsPlayedOnAllEnvironments: 2147483647"}) {
        EXPECT_TRUE(Logged(line)) << line;
    }
    std::ifstream in(SavePath() + AESDataClassesHelper::UNREADABLE_SUFFIX, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), original) << "the whole file is kept aside";
    // No save is called in this test, so the repaired record on disk was written by the load.
    EXPECT_EQ(ReadSave().ItemsAmount, r.ItemsAmount) << "the repaired record is saved";
    EXPECT_EQ(ReadSave().UnlockedUnits, r.UnlockedUnits);
}

// The file is grown to 3 GiB. The factor is widened before the shift because 3 << 30 does not fit
// in a signed 32-bit int.
TEST_F(AESDataStorerTest, AnOversizedSaveIsKeptAsideUnread) {
    { std::ofstream(SavePath(), std::ios::binary) << "x"; }
    // Sparse: the size is there without the disk space.
    std::filesystem::resize_file(SavePath(), std::uintmax_t{3} << 30);
    EXPECT_FALSE(AESDataClassesHelper::LoadDataFromDataBase(&databaseAsset));
    EXPECT_TRUE(Logged("more than any save can be"));
    EXPECT_TRUE(std::filesystem::exists(SavePath() + AESDataClassesHelper::UNREADABLE_SUFFIX));
    // Together with the check above, this shows that the file was moved, not copied.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

TEST_F(AESDataStorerTest, AnEmptySaveIsLoggedAndStaleTemporariesAreRemoved) {
    WriteSaveBytes("");
    // Temporaries carry the save's name between a leading dot and a .tmp- ending, and that name is
    // what ties a leftover to its save. The second file differs only there.
    const std::string stale = folder + "/.MainDatabase.dat.tmp-Ab12Cd";
    const std::string other = folder + "/.Other.dat.tmp-Ab12Cd";
    for (const std::string& p : {stale, other}) {
        std::ofstream(p) << "half a save";
    }
    // The clean-up happens during loading, as no save is made in this test.
    EXPECT_FALSE(AESDataClassesHelper::LoadDataFromDataBase(&databaseAsset));
    EXPECT_TRUE(Logged("is empty; started from a new record"));
    EXPECT_TRUE(Logged("removed 1 temporary file(s)"));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(other)) << "only the save's own temporaries go";
}

// A save the system will not let us read may be intact: it is neither moved aside nor replaced.
TEST_F(AESDataStorerTest, ASaveThatCannotBeOpenedIsLeftAloneAndNothingIsSaved) {
    AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
    const std::string before = ReadSaveBytes();
    // The permissions are tried out in a child process because giving up the user id cannot be
    // taken back, and the parent needs its own rights afterwards.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Root reads everything; an unprivileged user cannot read a 0600 file of root's.
        std::filesystem::permissions(SavePath(), std::filesystem::perms::owner_write);
        // With the folder open to everyone, the child could still rename or replace the file in
        // it, so an untouched save shows restraint and not a lack of rights.
        std::filesystem::permissions(folder, std::filesystem::perms::all);
        // Sets the real, effective and saved ids together, leaving no way back to root. A run that
        // is not root skips this and is stopped by the missing read permission itself.
        if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) {
            // Leaves without returning to the test runner or running exit handlers, which belong
            // to the parent.
            _exit(3);
        }
        Database::DatabaseData live;
        live.databaseData.ItemsAmount = {{ItemKey::SoftCurrency, 1}};
        bool loaded = AESDataClassesHelper::LoadDataFromDataBase(&live);
        // Must follow the failed load, since that is what makes later saves hold back.
        AESDataClassesHelper::SaveDataToDataBase(&live);
        // The exit code carries the verdict, because expectations failing in the child would not
        // be counted by the parent: 4 means the load claimed success, 5 that the log line is
        // missing, 3 that the user could not be changed.
        _exit(loaded ? 4 : Logged("plays without saving") ? 0 : 5);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no meaningful exit code, so that is ruled out first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Gives the owner read access again so that the parent can compare the bytes.
    std::filesystem::permissions(SavePath(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadSaveBytes(), before) << "the file is untouched";
    EXPECT_FALSE(std::filesystem::exists(SavePath() + AESDataClassesHelper::UNREADABLE_SUFFIX));
}

} // namespace
} // namespace lanefront::testing
