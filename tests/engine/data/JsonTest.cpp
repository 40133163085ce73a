/*
 * Tests the JSON reader on files and on text, including comments, member order and errors.
 * Failures come back as false with a JsonError that holds file, line, column and message.
 */
#include <gtest/gtest.h>

#include "engine/data/Json.h"
#include "tests/engine/data/TestKinds.h"

using namespace engine;

namespace {

TEST(JsonTest, FilesMayCarryCommentsAndKeepMemberOrder) {
    Json json;
    JsonError error;
    ASSERT_TRUE(LoadJsonFile(datatest::Fixture("json/commented.json"), json, error)) << error.ToString();
    EXPECT_FLOAT_EQ(json["speed"].get<float>(), 3.5f);
    // A map sorted by key would put "names" before "speed", so finding "speed" first shows that
    // the written order is kept.
    EXPECT_EQ(json.begin().key(), "speed");
    EXPECT_EQ(json["names"].size(), 2u);
}

TEST(JsonTest, ParseErrorsNameTheLineAndColumn) {
    struct Case {
        const char* text;
        int line;
        int column;
        const char* messagePart;
    };
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": }", 3, 8, "parse error"},
        {"[1, 2", 1, 6, "parse error"},
        {"// only a comment\n", 2, 1, "parse error"},
        {"{\"a\": 1,\n \"a\": 2}", 0, 0, "the key \"a\" appears twice"},
    };
    for (const Case& c : cases) {
        Json json;
        JsonError error;
        EXPECT_FALSE(ParseJson(c.text, json, error, "units.json")) << c.text;
        EXPECT_EQ(error.file, "units.json");
        EXPECT_EQ(error.line, c.line) << c.text << " -> " << error.ToString();
        EXPECT_EQ(error.column, c.column) << c.text << " -> " << error.ToString();
        EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << error.ToString();
    }
}

TEST(JsonTest, UnreadableFileIsReportedWithItsPath) {
    Json json;
    JsonError error;
    EXPECT_FALSE(LoadJsonFile("/nonexistent/units.json", json, error));
    EXPECT_EQ(error.ToString(), "/nonexistent/units.json: cannot open the file");
}

} // namespace
