/*
 * Checks two containers that pair a stored list with a lookup structure filled from it on first
 * use.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/Utility/SerializableDictionary.h"
#include "toolkit/Utility/SerializableHashSet.h"

using namespace QuillPackage::Utility;

namespace {

TEST(SerializableDictionaryTest, ListAndMapStayInStep) {
    SerializableDictionary<std::string, int> d;
    d.list = {{"a", 1}, {"b", 2}, {"a", 3}}; // as stored, with a duplicate key
    EXPECT_EQ(d.Get("a"), 1) << "the map is built from the list on first use; first pair wins";
    // Set overwrites b in place and appends c, while Add leaves the existing c at 30 and appends
    // d. Removing a then drops the pair with 1 and leaves the one with 3 in the list.
    d.Set("b", 20);
    d.Set("c", 30);
    d.Add("c", 99);
    d.Add("d", 4);
    EXPECT_EQ(d.Get("c"), 30);
    EXPECT_TRUE(d.Remove("a"));
    EXPECT_FALSE(d.Remove("zz"));
    std::vector<std::string> stored;
    for (const auto& p : d) {
        stored.push_back(p.Key + "=" + std::to_string(p.Value));
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"b=20", "a=3", "c=30", "d=4"}))
        << "Remove takes only the first pair of the key from the list";
    EXPECT_THROW(d.Get("zz"), std::out_of_range);
    d.Clear();
    EXPECT_EQ(d.Count(), 0);
    EXPECT_TRUE(d.list.empty());
    EXPECT_FALSE(d.ContainsKey("b"));
}

TEST(SerializableHashSetTest, FirstUseMovesTheListIntoTheSet) {
    SerializableHashSet<int> s;
    s.list = {3, 1, 3};
    // The duplicate 3 collapses, so three stored items count as two, and the emptied list leaves
    // the set as their one holder.
    EXPECT_EQ(s.Count(), 2);
    EXPECT_TRUE(s.list.empty());
    EXPECT_TRUE(s.Add(7));
    EXPECT_FALSE(s.Add(7));
    EXPECT_TRUE(s.Contains(1));
    EXPECT_TRUE(s.Remove(1));
    EXPECT_EQ(std::vector<int>(s.begin(), s.end()), (std::vector<int>{3, 7}));
    s.Clear();
    EXPECT_EQ(s.Count(), 0);
}

} // namespace
