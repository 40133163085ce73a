/*
 * Turns JSON text into a Json document, or into an error an author can locate. LoadJsonFile
 * gathers a file's bytes and passes them to ParseJson, which runs the nlohmann parser with a
 * callback watching for repeated keys and converts the library's exceptions into a JsonError.
 * DescribeJson and JsonKindName put a parsed value into words for messages.
 */
#include "engine/data/Json.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace engine {

std::string JsonError::ToString() const {
    std::string out = file.empty() ? std::string("<text>") : file;
    // A line of 0 drops the position: "a.json: cannot open the file" against "a.json:3:5: parse
    // error: ...".
    if (line > 0) {
        out += ':' + std::to_string(line) + ':' + std::to_string(column);
    }
    return out + ": " + message;
}

namespace {

// nlohmann reports a byte offset; authors need a line and a column.
void LineAndColumn(std::string_view text, size_t byte, int& line, int& column) {
    line = 1;
    column = 1;
    size_t end = byte == 0 ? 0 : std::min(byte - 1, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." -> "syntax error ..."
std::string StripParseErrorPrefix(const std::string& what) {
    size_t col = what.find("column ");
    size_t colon = col == std::string::npos ? std::string::npos : what.find(": ", col);
    if (colon == std::string::npos) {
        // Messages without a position, such as number overflows, lose just their bracketed
        // exception id.
        size_t bracket = what.find("] ");
        return bracket == std::string::npos ? what : what.substr(bracket + 2);
    }
    return what.substr(colon + 2);
}

} // namespace

bool ParseJson(std::string_view text, Json& out, JsonError& error, std::string_view sourceName) {
    error = {};
    error.file = std::string(sourceName);
    // One key set per open object, to catch a key written twice.
    std::vector<std::set<std::string>> openObjects;
    std::string duplicate;
    Json::parser_callback_t callback = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        // The stack limits the check to one object: {"a":{"x":1},"b":{"x":2}} is accepted, because
        // each inner object gets its own set.
        if (event == Event::object_start) {
            openObjects.emplace_back();
        } else if (event == Event::object_end) {
            if (!openObjects.empty()) {
                openObjects.pop_back();
            }
        } else if (event == Event::key && !openObjects.empty() && duplicate.empty()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            // insert reports false for a key already in the set. Only the first repeat is
            // remembered, since one message is enough to reject the text.
            if (!openObjects.back().insert(key).second) {
                duplicate = key;
            }
        }
        return true;
    };
    try {
        // A throw leaves `out` as it was, while a duplicate key is reported after `out` has been
        // assigned. Callers should use `out` only when the result is true.
        out = Json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/true,
                          /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        LineAndColumn(text, e.byte, error.line, error.column);
        error.message = "parse error: " + StripParseErrorPrefix(e.what());
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e999") is not a parse error to nlohmann, and it
        // carries no offset: place it at the first spelling of that number.
        std::string what = StripParseErrorPrefix(e.what());
        size_t open = what.find('\'');
        size_t close = open == std::string::npos ? std::string::npos : what.find('\'', open + 1);
        if (close != std::string::npos) {
            size_t at = text.find(what.substr(open + 1, close - open - 1));
            if (at != std::string_view::npos) {
                // find counts from 0 and LineAndColumn from 1, hence the + 1.
                LineAndColumn(text, at + 1, error.line, error.column);
            }
        }
        error.message = what;
        return false;
    }
    if (!duplicate.empty()) {
        error.message = "the key \"" + duplicate + "\" appears twice in one object";
        return false;
    }
    return true;
}

bool LoadJsonFile(const std::string& path, Json& out, JsonError& error) {
    // Binary mode avoids newline translation, so the parser sees the file's bytes unchanged.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {path, 0, 0, "cannot open the file"};
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return ParseJson(buffer.str(), out, error, path);
}

std::string DescribeJson(const Json& value) {
    std::string text = value.dump();
    constexpr size_t MAX_LENGTH = 40; // characters of a value quoted in a message
    if (text.size() > MAX_LENGTH) {
        // 37 bytes plus three dots make exactly the 40 allowed.
        text = text.substr(0, MAX_LENGTH - 3) + "...";
    }
    return text;
}

const char* JsonKindName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "a value";
    }
}

} // namespace engine
