// The placeholder count the consistency table checks display texts with.

#include <gtest/gtest.h>

#include "app/common/ConsistencyChecks.h"

namespace {

// The result is an index, not a count: "{1:D2} of {0}" gives 1, and -1 means no placeholder. In
// "{{{2}}}" the outer pairs are literal braces around {2}.
TEST(ConsistencyChecksTest, HighestPlaceholderReadsNumberedPlaceholdersAndSkipsEscapedBraces) {
    struct Case {
        const char* text;
        int highest;
    };
    const Case cases[] = {
        {"MAX", -1},     {"LEVEL {0}", 0}, {"{0}/{1}", 1},   {"{1:D2} of {0}", 1},
        {"{{0}} x", -1}, {"{{{2}}}", 2},   {"{x} {} {", -1}, {"+{10}%", 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::HighestPlaceholder(c.text), c.highest) << c.text;
    }
}

} // namespace
