// One authored value replaced for a run: the text "ID.PATH=VALUE", written into the asset's JSON.

#include <gtest/gtest.h>

#include "engine/data/AssetOverride.h"
#include "engine/data/Json.h"

namespace {

using engine::AssetOverride;
using engine::Json;

// Runs each text through both steps: Parse splits it into asset id, path and value, and Apply
// writes the value into the asset's JSON.
TEST(AssetOverrideTest, WritesTheValueAtItsPathAsJsonOrAsText) {
    struct Case {
        const char* text;
        const char* expected; // the asset after the override
    };
    // A value that reads as JSON keeps its type, as 14 and [1, 2] do; "Shield" does not, so it is
    // stored as a string. Missing members are created on the way, including the object "card" that
    // has to hold "cost". List indices count from 0, so [1] changes the second element.
    const Case cases[] = {
        {"u.stats.Attack=14", R"({"id":"u","stats":{"Attack":14,"Speed":2},"levels":[{"a":1},{"a":2}]})"},
        {"u.levels[1].a=2.5", R"({"id":"u","stats":{"Attack":12,"Speed":2},"levels":[{"a":1},{"a":2.5}]})"},
        {"u.kind=Shield",
         R"({"id":"u","stats":{"Attack":12,"Speed":2},"levels":[{"a":1},{"a":2}],"kind":"Shield"})"},
        {"u.card.cost=[1, 2]",
         R"({"id":"u","stats":{"Attack":12,"Speed":2},"levels":[{"a":1},{"a":2}],"card":{"cost":[1,2]}})"},
    };
    for (const Case& c : cases) {
        AssetOverride o;
        std::string error;
        ASSERT_TRUE(AssetOverride::Parse(c.text, o, error)) << c.text << ": " << error;
        EXPECT_EQ(o.assetId, "u");
        // Each case starts from a fresh asset, so one override cannot show up in the next result.
        Json asset = Json::parse(R"({"id":"u","stats":{"Attack":12,"Speed":2},"levels":[{"a":1},{"a":2}]})");
        ASSERT_TRUE(o.Apply(asset, error)) << c.text << ": " << error;
        EXPECT_EQ(asset, Json::parse(c.expected)) << c.text;
    }
}

TEST(AssetOverrideTest, RefusesTextsAndPathsThatCannotWork) {
    // These fail in Parse, before any asset is involved: no equals sign, no path, no id, an empty
    // path step, an index that is not a number, and no value.
    const char* unreadable[] = {"u.stats.Attack", "u=3", ".stats=3", "u.stats.=3", "u.levels[x].a=1", "u.a="};
    for (const char* text : unreadable) {
        AssetOverride o;
        std::string error;
        EXPECT_FALSE(AssetOverride::Parse(text, o, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    struct Case {
        const char* text;
        const char* message;
    };
    // These are well formed, so Parse accepts them and Apply refuses them once it sees the asset.
    // With two levels, the valid indices are 0 and 1.
    const Case impossible[] = {
        {"u.levels[5].a=1", "u.levels has 2 elements, so no [5]"},
        {"u.stats[0]=1", "u.stats is an object, not a list"},
        {"u.levels.a=1", "u.levels is an array, not an object with fields"},
        {"u.id=v", "the \"id\" of an asset cannot be changed"},
    };
    for (const Case& c : impossible) {
        AssetOverride o;
        std::string error;
        ASSERT_TRUE(AssetOverride::Parse(c.text, o, error)) << c.text;
        Json asset = Json::parse(R"({"id":"u","stats":{"Attack":12},"levels":[{"a":1},{"a":2}]})");
        EXPECT_FALSE(o.Apply(asset, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

} // namespace
