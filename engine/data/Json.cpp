#include "engine/data/Json.h"

#include <fstream>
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

// Builds the document as nlohmann's own DOM parser does, and notes the first key written twice
// in one object. A parser callback would do the same at about twice the cost: it copies every
// key and value into a temporary for the callback to look at.
class DomWithDuplicates {
public:
    explicit DomWithDuplicates(Json& root) : root_(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& /*text*/) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t /*elements*/) { return Open(Json::value_t::object); }
    bool start_array(std::size_t /*elements*/) { return Open(Json::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        Json& object = *open_.back();
        size_t before = object.size();
        member_ = &object[name];
        if (object.size() == before && duplicate_.empty()) {
            duplicate_ = name;
        }
        return true;
    }
    // Thrown with its own type, as the DOM parser does, for the caller's catches.
    template <class Exception>
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const Exception& ex) {
        throw ex;
    }

    const std::string& Duplicate() const { return duplicate_; }

private:
    template <class Value>
    Json* Place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.emplace_back(std::forward<Value>(value));
            return &parent.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool Put(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    bool Open(Json::value_t kind) {
        open_.push_back(Place(kind));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Json*> open_; // the objects and arrays being filled, innermost last
    Json* member_ = nullptr;  // the value slot of the last key read
    std::string duplicate_;
};

} // namespace

bool ParseJson(std::string_view text, Json& out, JsonError& error, std::string_view sourceName) {
    error = {};
    error.file = std::string(sourceName);
    std::string duplicate;
    try {
        Json parsed;
        DomWithDuplicates dom(parsed);
        Json::sax_parse(text.begin(), text.end(), &dom, nlohmann::detail::input_format_t::json,
                        /*strict=*/true, /*ignore_comments=*/true);
        duplicate = dom.Duplicate();
        out = std::move(parsed);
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
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {path, 0, 0, "cannot open the file"};
        return false;
    }
    // One read of the whole file, straight into the text.
    std::string text;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<size_t>(in.gcount()));
    } else if (size < 0) { // not seekable: read it as a stream
        in.clear();
        std::ostringstream buffer;
        buffer << in.rdbuf();
        text = std::move(buffer).str();
    }
    if (in.bad()) {
        error = {path, 0, 0, "cannot read the file"};
        return false;
    }
    return ParseJson(text, out, error, path);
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
