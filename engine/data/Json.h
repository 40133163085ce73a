#pragma once
// Reading JSON text and files. Authored files may carry // and /* */ comments; a parse error
// names the file, line and column. Duplicate keys in one object are errors too: with ordered
// members one of the two would silently win.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/JsonFwd.h"

namespace engine {

struct JsonError {
    std::string file;
    int line = 0;   // 1-based; 0 when the error has no position (an unreadable file)
    int column = 0; // 1-based
    std::string message;
    // "file:line:column: message"
    std::string ToString() const;
};

// Parses `text`; `sourceName` only labels errors. Returns false and fills `error` on failure.
bool ParseJson(std::string_view text, Json& out, JsonError& error, std::string_view sourceName = {});
// Reads a whole file and parses it.
bool LoadJsonFile(const std::string& path, Json& out, JsonError& error);
// A short rendering of a value for error messages: strings quoted, long values cut.
std::string DescribeJson(const Json& value);
// The JSON kind as a reader would name it: "a number", "a string", "an array", ...
const char* JsonKindName(const Json& value);

} // namespace engine
