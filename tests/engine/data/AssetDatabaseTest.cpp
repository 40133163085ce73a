/*
 * Tests loading data assets from JSON folders into typed objects that are looked up by id. Each
 * test points the database at a fixture folder, and Load returns the problems it found as a list,
 * which is empty on success. Afterwards Get and All hand out pointers to the loaded assets, so
 * references between assets can be checked by comparing addresses. The error tests compare
 * complete message texts, which ties them to the wording as well as to the fixture files.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/AssetDatabase.h"
#include "tests/engine/data/TestKinds.h"

using namespace engine;
using namespace datatest;

namespace {

// Googletest builds a new fixture object for each test, so every test starts with an unloaded
// database. This matters because a database accepts a single load. The constructor body registers
// the test kinds before a test can load anything.
class AssetDatabaseTest : public ::testing::Test {
protected:
    AssetDatabaseTest() { RegisterTestKinds(assetKinds, componentKinds); }

    // Sets the data folder alone, so templates and scenes take no part in the load. Tests that
    // need the whole tree use AssetFolders::Under instead.
    std::vector<DataError> LoadData(const std::string& folder) {
        AssetFolders folders;
        folders.data = Fixture(folder);
        return db.Load(folders);
    }
    // Turns the errors into plain text so that they can be searched for and printed as strings.
    static std::vector<std::string> Strings(const std::vector<DataError>& errors) {
        std::vector<std::string> out;
        for (const DataError& e : errors) {
            out.push_back(e.ToString());
        }
        return out;
    }

    App app;
    AssetRegistry assetKinds;
    ComponentRegistry componentKinds;
    // Members are initialized in the order they are declared, so both registries must stay above
    // the database that is constructed with them.
    AssetDatabase db{assetKinds, componentKinds};
};

TEST_F(AssetDatabaseTest, ReadsEveryFieldKindAndResolvesReferencesByIdentity) {
    auto errors = db.Load(AssetFolders::Under(Fixture("good")));
    ASSERT_TRUE(errors.empty()) << ToString(errors);

    const SoldierData* rifleman = db.Get<SoldierData>("rifleman");
    const SoldierData* shield = db.Get<SoldierData>("shield");
    ASSERT_NE(rifleman, nullptr);
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(rifleman->Id(), "rifleman");
    EXPECT_EQ(rifleman->TypeName(), "SoldierData");
    // Just the tail of the path is compared, as its beginning depends on where the sources are.
    EXPECT_NE(rifleman->SourceFile().find("good/data/soldiers.json"), std::string::npos);
    EXPECT_EQ(rifleman->health, 120);
    EXPECT_FLOAT_EQ(rifleman->speed, 3.5f) << "the optional fallback";
    EXPECT_FLOAT_EQ(shield->speed, 2.0f);
    EXPECT_EQ(rifleman->title, "Rifleman");
    EXPECT_EQ(shield->title, "soldier");
    EXPECT_EQ(rifleman->rank, Rank::Sergeant);
    ASSERT_EQ(rifleman->levels.size(), 2u);
    EXPECT_EQ(rifleman->levels[1].attack, 12);
    EXPECT_FLOAT_EQ(rifleman->levels[0].speed, 1.0f);
    EXPECT_FLOAT_EQ(rifleman->levels[1].speed, 1.5f);
    EXPECT_EQ(rifleman->offset, (Vector3{0, 1.5f, -2}));
    // The channel is expected to be 0x33 of 255, or 51 / 255 = 0.2, the red value that the
    // shield's tint also has.
    EXPECT_NEAR(rifleman->tint.r, 0x33 / 255.0f, 1e-6);
    EXPECT_NEAR(rifleman->tint.b, 1.0f, 1e-6);
    EXPECT_EQ(shield->tint, (Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(rifleman->tags, (std::vector<std::string>{"ground", "ranged"}));

    // Comparing addresses shows that the reference leads to the very object the database hands
    // out, not to an equal copy.
    EXPECT_EQ(rifleman->weapon, db.Get<WeaponData>("rifle")) << "one shared asset";
    EXPECT_FLOAT_EQ(rifleman->weapon->damage, 7.5f);
    EXPECT_EQ(shield->weapon, nullptr) << "null is no reference";
    // The two soldiers name each other, and the shield also names itself. Whichever is read first
    // refers to an asset that has not been read yet, so references cannot be resolved while
    // reading in a single pass.
    EXPECT_EQ(rifleman->allies, (std::vector<const SoldierData*>{shield}));
    EXPECT_EQ(shield->allies, (std::vector<const SoldierData*>{rifleman, shield}));
    EXPECT_EQ(rifleman->view, db.GetTemplate("unit"));
}

TEST_F(AssetDatabaseTest, PolymorphicKindsComeFromTheTableAndShareTheirBase) {
    auto errors = db.Load(AssetFolders::Under(Fixture("good")));
    ASSERT_TRUE(errors.empty()) << ToString(errors);

    // Asking for the base type gathers the assets of both derived card kinds.
    std::vector<const CardData*> cards = db.All<CardData>();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->Id(), "attack_card");
    EXPECT_EQ(cards[1]->Id(), "spawn_card");
    // The casts confirm that the objects behind the base pointers have the derived type named in
    // the data.
    auto* attack = dynamic_cast<const AttackCardData*>(cards[0]);
    auto* spawn = dynamic_cast<const SpawnCardData*>(cards[1]);
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(attack->price, 30);
    EXPECT_FLOAT_EQ(attack->bonus, 0.25f);
    EXPECT_EQ(spawn->price, 50);
    EXPECT_EQ(spawn->soldier, db.Get<SoldierData>("shield"));
    EXPECT_EQ(spawn->count, 2);

    EXPECT_EQ(db.Get<AttackCardData>("spawn_card"), nullptr) << "another kind of the family";
    std::vector<DataError> lookup;
    // This overload also returns null on failure, but appends the reason to the list; two failed
    // lookups therefore leave two entries in call order.
    EXPECT_EQ(db.Get<AttackCardData>("spawn_card", lookup), nullptr);
    EXPECT_EQ(db.Get<WeaponData>("nobody", lookup), nullptr);
    ASSERT_EQ(lookup.size(), 2u);
    EXPECT_NE(lookup[0].ToString().find("asset \"spawn_card\": is a SpawnCardData, not a AttackCardData"),
              std::string::npos)
        << lookup[0].ToString();
    // With no asset found there is no file to name, so this message can be compared whole.
    EXPECT_EQ(lookup[1].ToString(), "asset \"nobody\": no data asset has this id");
}

TEST_F(AssetDatabaseTest, LoadOrderFollowsSortedPaths) {
    auto errors = LoadData("order/data");
    ASSERT_TRUE(errors.empty()) << ToString(errors);
    std::vector<std::string> ids;
    for (const WeaponData* w : db.All<WeaponData>()) {
        ids.push_back(w->Id());
    }
    // The ids spell out the expected sequence, so a file or asset read out of turn appears as a
    // misplaced word.
    EXPECT_EQ(ids, (std::vector<std::string>{"first", "second", "third", "fourth"}));
}

TEST_F(AssetDatabaseTest, EveryErrorOfALoadNamesFileAssetAndField) {
    const std::string dir = Fixture("bad/data/");
    // The fixture files are prefixed a, b and c to fix the order in which they are read. The
    // duplicate id is therefore found in the second file, and its message names the soldiers file
    // first.
    const std::string soldiers = dir + "a_soldiers.json";
    auto errors = Strings(LoadData("bad/data"));

    // Indices count from 0, so "levels[2]" is the third level. The drone appears twice because one
    // bad field does not stop the check of the others, and the file with the syntax error does not
    // keep the rest from being read.
    const std::string expected[] = {
        soldiers + ": asset \"rifleman\": field \"levels[2].attack\": expected an integer, got \"ten\"",
        soldiers + ": asset \"medic\": field \"health\": missing (this field is required)",
        soldiers + ": asset \"scout\": field \"helth\": unknown field (known fields: id, type, health, "
                   "speed, title, "
                   "rank, levels, offset, tint, tags, weapon, allies, view)",
        soldiers + ": asset \"sniper\": field \"weapon\": no data asset has the id \"laser\"",
        soldiers +
            ": asset \"grenadier\": field \"weapon\": the asset \"scout\" is a SoldierData, not a WeaponData",
        soldiers + ": asset \"officer\": field \"rank\": \"General\" is not a Rank (one of: Private, "
                   "Sergeant, Captain)",
        soldiers + ": asset \"recruit\": field \"levels\": needs at least one level",
        soldiers + ": asset \"ghost\": field \"type\": unknown asset type \"GhostData\"",
        soldiers + ": asset \"drone\": field \"health\": expected an integer, got 40.5",
        soldiers + ": asset \"drone\": field \"offset\": expected [x, y, z], got an array [1,2]",
        dir + "b_duplicate.json: asset \"rifleman\": field \"id\": the id \"rifleman\" is used twice: in " +
            soldiers + " and in " + dir + "b_duplicate.json",
        dir +
            "c_broken.json:4:12: parse error: syntax error while parsing object - unexpected string literal; "
            "expected '}'",
    };
    // The search ignores the order of the errors. Together with the size check below it also
    // catches any message that is not expected.
    for (const std::string& e : expected) {
        EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << "missing: " << e;
    }
    EXPECT_EQ(errors.size(), std::size(expected))
        << "a reference to the broken \"ghost\" is not reported again:\n"
        << ::testing::PrintToString(errors);
    // The rest still loaded: the caller decides whether to go on.
    EXPECT_NE(db.Get<WeaponData>("rifle"), nullptr);
    // The scout had an unknown field reported above, yet the asset itself is kept and can be
    // looked up.
    EXPECT_NE(db.Get<SoldierData>("scout"), nullptr);
}

TEST_F(AssetDatabaseTest, MissingFolderAndSecondLoadAreErrors) {
    auto errors = LoadData("no_such_folder");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find("no_such_folder: the asset folder does not exist"),
              std::string::npos);
    // The "good" data loads without errors in a fresh database, so the error here comes from the
    // earlier attempt: a load that failed still counts as the one load.
    errors = LoadData("good/data");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, "the asset database is already loaded");
}

} // namespace
