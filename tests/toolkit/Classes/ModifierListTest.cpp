/*
 * Checks the two keyed modifier lists through their public calls, counting onModified
 * announcements alongside the stored values. The tests are short sequences whose expected counts
 * depend on each earlier call. Adding a key twice replaces the number in ModifierList but keeps
 * the first positions in Vector2IntModifierList.
 */
#include <gtest/gtest.h>

#include "toolkit/Classes/Utility/ModifierList.h"
#include "toolkit/Classes/Utility/Vector2IntModifierList.h"

using namespace QuillPackage::Classes::Utility;

namespace {

TEST(ModifierListTest, ValueIsBasePlusModifiersAndEveryChangeIsAnnounced) {
    ModifierList list(10);
    int announced = 0;
    list.onModified.Subscribe([&](ModifierList& l) {
        ++announced;
        EXPECT_EQ(&l, &list);
    });
    EXPECT_FALSE(list.modifiers.has_value());
    list.AddModifier("card", 2);
    list.AddModifier("curse", -3);
    EXPECT_EQ(list.Value(), 9);
    list.AddModifier("card", 5);
    EXPECT_EQ(list.Value(), 12) << "replaced, not added";
    float v = 0;
    EXPECT_TRUE(list.TryGetModifier("curse", v));
    EXPECT_EQ(v, -3);
    EXPECT_FALSE(list.TryGetModifier("none", v));
    EXPECT_EQ(v, 10) << "the base value when absent";
    list.RemoveModifier("card");
    list.RemoveModifier("curse");
    EXPECT_FALSE(list.modifiers.has_value()) << "dropped once empty";
    EXPECT_FALSE(list.HasModifier("curse"));
    list.AddModifier("x", 1);
    list.Clean();
    EXPECT_EQ(list.Value(), 10);
    // Seven changes: three adds up to the replaced "card", two removals, the add of "x" and the
    // Clean.
    EXPECT_EQ(announced, 7);
}

TEST(Vector2IntModifierListTest, SetsOfPositionsByKey) {
    Vector2IntModifierList list;
    int announced = 0;
    list.onModified.Subscribe([&](Vector2IntModifierList&) { ++announced; });
    // The repeated {1, 2} is stored once, so three positions give a size of 2.
    list.AddModifier("wall", {{1, 2}, {1, 2}, {3, 4}});
    list.AddModifier("wall", {{9, 9}});
    EXPECT_EQ(announced, 1) << "an existing key is left as it is";
    EXPECT_EQ(list.modifiersByKey["wall"].size(), 2u);
    EXPECT_TRUE(list.IsPositionInsideModifier({3, 4}));
    EXPECT_FALSE(list.IsPositionInsideModifier({9, 9}));
    list.RemoveModifier("nothing");
    EXPECT_EQ(announced, 1);
    list.RemoveModifier("wall");
    EXPECT_EQ(announced, 2);
    EXPECT_FALSE(list.HasModifiers());
    // Clean announces even though the list is already empty, unlike removing an absent key.
    list.Clean();
    EXPECT_EQ(announced, 3);
}

} // namespace
