#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fresh.h"

namespace {

// A component-like record: authored fields beside run-time state, copied by the default copy.
struct Sample {
    std::string authoredName = "a";
    float authoredSpeed = 1;
    engine::Fresh<int> hits;
    engine::Fresh<bool> started;
    engine::Fresh<std::vector<int>> seen;
    engine::Fresh<std::unique_ptr<int>> helper;
};

TEST(FreshTest, ACopyKeepsTheAuthoredFieldsAndStartsTheRunTimeStateOver) {
    Sample original;
    original.authoredName = "rifleman";
    original.authoredSpeed = 3.5f;
    original.hits = 4;
    ++original.hits;
    original.started = true;
    original.seen.push_back(7);
    original.helper = std::make_unique<int>(9);

    Sample copy = original;
    EXPECT_EQ(copy.authoredName, "rifleman");
    EXPECT_EQ(copy.authoredSpeed, 3.5f);
    EXPECT_EQ(copy.hits, 0);
    EXPECT_FALSE(copy.started);
    EXPECT_TRUE(copy.seen.empty());
    EXPECT_EQ(copy.helper.get(), nullptr);
    EXPECT_EQ(original.hits, 5) << "the original keeps its state";
    EXPECT_EQ(*original.helper, 9);

    // Assigning one value to another is no clone: it assigns.
    copy.hits = original.hits;
    copy.seen = original.seen;
    EXPECT_EQ(copy.hits, 5);
    EXPECT_EQ(copy.seen, std::vector<int>{7});
}

} // namespace
