#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/Json.h"
#include "tests/engine/data/TestKinds.h"

using namespace engine;

namespace {

TEST(JsonTest, FilesMayCarryCommentsAndKeepMemberOrder) {
    Json json;
    JsonError error;
    ASSERT_TRUE(LoadJsonFile(datatest::Fixture("json/commented.json"), json, error)) << error.ToString();
    EXPECT_FLOAT_EQ(json["speed"].get<float>(), 3.5f);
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
        {"{\"a\": [1, {\"b\": 2, \"b\": 3}]}", 0, 0, "the key \"b\" appears twice"},
        {"[1, 2,]", 1, 7, "parse error"},
        {"{\"a\": 01}", 1, 8, "parse error"},
        {"{\"a\": \"tab\tinside\"}", 1, 11, "parse error"},
        {"[1e999]", 1, 2, "number overflow"},
        {"/* open", 1, 8, "parse error"},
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

// The same document, kinds of number and order of members included, and floats to the bit.
bool SameDocument(const Json& a, const Json& b) {
    if (a.type() != b.type()) {
        return false;
    }
    if (a.is_object()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key() || !SameDocument(*ia, *ib)) {
                return false;
            }
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (!SameDocument(a[i], b[i])) {
                return false;
            }
        }
        return true;
    }
    if (a.is_number_float()) {
        return std::bit_cast<std::uint64_t>(a.get<double>()) == std::bit_cast<std::uint64_t>(b.get<double>());
    }
    return a == b;
}

// Whatever path the reader takes through a text, the document is nlohmann's.
TEST(JsonTest, DocumentsAreTheParsersOwnWhateverTheyHold) {
    std::vector<std::string> texts = {
        "{\"a\": 1, \"b\": -2, \"c\": 0, \"d\": -0, \"e\": 18446744073709551615, \"f\": "
        "-9223372036854775808}",
        "[0.1, -0.0, 1e3, 1E-3, 2.5e+2, 123456789012345678, 1234567890123456789, 4.9e-324, 1e-400]",
        "[true, false, null, \"\", \"plain\", \"esc \\\" \\\\ \\/ \\b \\f \\n \\r \\t\", \"\\u00e9 "
        "\\ud83d\\ude00\"]",
        "\xEF\xBB\xBF{\"bom\": 1}",
        "{\"caf\xC3\xA9\": \"na\xC3\xAFve\"}",
        " // a comment\n{ /* here */ \"a\" /* and */ : [ 1 , 2 ] // there\n } /* end */ ",
        "{\"z\": 1, \"a\": {\"y\": [], \"b\": {}}, \"m\": [[[]]]}",
        "42",
        "\"only\"",
        std::string(300, '[') + std::string(300, ']'),
    };
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(LF_SOURCE_DIR) / "assets")) {
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
    }
    for (const std::string& text : texts) {
        Json expected = Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        Json json;
        JsonError error;
        ASSERT_TRUE(ParseJson(text, json, error)) << error.ToString() << "\n" << text.substr(0, 80);
        EXPECT_TRUE(SameDocument(json, expected)) << text.substr(0, 80);
    }
}

TEST(JsonTest, UnreadableFileIsReportedWithItsPath) {
    Json json;
    JsonError error;
    EXPECT_FALSE(LoadJsonFile("/nonexistent/units.json", json, error));
    EXPECT_EQ(error.ToString(), "/nonexistent/units.json: cannot open the file");
}

} // namespace
