#include "engine/data/Json.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <vector>

namespace engine {

std::string JsonError::ToString() const {
    std::string out = file.empty() ? std::string("<text>") : file;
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
        size_t bracket = what.find("] ");
        return bracket == std::string::npos ? what : what.substr(bracket + 2);
    }
    return what.substr(colon + 2);
}

// A reader for what authored files hold: ASCII strings with the plain escapes, numbers that
// fit. It builds the same document as nlohmann's parser, in about a third of the time, and gives
// up at anything else (a \u escape, a byte past ASCII, a key written twice, an error); the full
// parser then reads the text again and gives the document or the error.
class QuickJsonReader {
public:
    explicit QuickJsonReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool Read(Json& out) {
        if (!SkipSpace() || !Value(out, 0) || !SkipSpace()) {
            return false;
        }
        return p_ == end_;
    }

private:
    static constexpr int MAX_DEPTH = 200; // deeper nesting goes to the full parser, which does not recurse

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Whitespace and comments, where nlohmann's lexer skips them; false at a broken comment.
    bool SkipSpace() {
        for (;;) {
            while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) {
                ++p_;
            }
            if (p_ == end_ || *p_ != '/') {
                return true;
            }
            if (end_ - p_ < 2) {
                return false;
            }
            if (p_[1] == '/') {
                p_ += 2;
                while (p_ < end_ && *p_ != '\n' && *p_ != '\r') {
                    ++p_;
                }
            } else if (p_[1] == '*') {
                p_ += 2;
                for (;;) {
                    if (end_ - p_ < 2) {
                        return false;
                    }
                    if (p_[0] == '*' && p_[1] == '/') {
                        p_ += 2;
                        break;
                    }
                    ++p_;
                }
            } else {
                return false;
            }
        }
    }

    bool Literal(std::string_view word) {
        if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
            return false;
        }
        p_ += word.size();
        return true;
    }

    bool Value(Json& out, int depth) {
        if (p_ == end_) {
            return false;
        }
        switch (*p_) {
        case '{':
            return Object(out, depth);
        case '[':
            return Array(out, depth);
        case '"': {
            std::string text;
            if (!String(text)) {
                return false;
            }
            out = std::move(text);
            return true;
        }
        case 't':
            out = true;
            return Literal("true");
        case 'f':
            out = false;
            return Literal("false");
        case 'n':
            out = nullptr;
            return Literal("null");
        default:
            return Number(out);
        }
    }

    // After a value or a separator: ',' goes on, `close` ends the list.
    bool NextOrClose(char close, bool& closed) {
        if (!SkipSpace() || p_ == end_) {
            return false;
        }
        if (*p_ == ',') {
            ++p_;
            closed = false;
            return SkipSpace();
        }
        if (*p_ == close) {
            ++p_;
            closed = true;
            return true;
        }
        return false;
    }

    bool Object(Json& out, int depth) {
        if (depth >= MAX_DEPTH) {
            return false;
        }
        ++p_;
        out = Json::object();
        Json::object_t& members = out.get_ref<Json::object_t&>();
        if (!SkipSpace()) {
            return false;
        }
        if (p_ < end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        for (bool closed = false; !closed;) {
            if (p_ == end_ || *p_ != '"') {
                return false;
            }
            std::string key;
            if (!String(key)) {
                return false;
            }
            for (const auto& member : members) {
                if (member.first == key) {
                    return false; // the full parser names it
                }
            }
            if (!SkipSpace() || p_ == end_ || *p_ != ':') {
                return false;
            }
            ++p_;
            if (!SkipSpace()) {
                return false;
            }
            members.emplace_back(std::move(key), nullptr);
            if (!Value(members.back().second, depth + 1) || !NextOrClose('}', closed)) {
                return false;
            }
        }
        return true;
    }

    bool Array(Json& out, int depth) {
        if (depth >= MAX_DEPTH) {
            return false;
        }
        ++p_;
        out = Json::array();
        Json::array_t& items = out.get_ref<Json::array_t&>();
        if (!SkipSpace()) {
            return false;
        }
        if (p_ < end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (bool closed = false; !closed;) {
            items.emplace_back();
            if (!Value(items.back(), depth + 1) || !NextOrClose(']', closed)) {
                return false;
            }
        }
        return true;
    }

    bool String(std::string& out) {
        ++p_; // the opening quote
        const char* run = p_;
        for (;;) {
            if (p_ == end_) {
                return false;
            }
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                out.append(run, p_);
                ++p_;
                return true;
            }
            if (c < 0x20 || c >= 0x80) {
                return false; // an error, or bytes whose UTF-8 the full parser checks
            }
            if (c != '\\') {
                ++p_;
                continue;
            }
            out.append(run, p_);
            if (end_ - p_ < 2) {
                return false;
            }
            switch (p_[1]) {
            case '"':
            case '\\':
            case '/':
                out += p_[1];
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            default:
                return false; // \u and mistakes
            }
            p_ += 2;
            run = p_;
        }
    }

    // JSON's grammar exactly; a whole number is unsigned unless negative, as nlohmann has it.
    bool Number(Json& out) {
        const char* start = p_;
        bool negative = *p_ == '-';
        if (negative) {
            ++p_;
        }
        if (p_ == end_) {
            return false;
        }
        if (*p_ == '0') {
            ++p_;
        } else if (*p_ >= '1' && *p_ <= '9') {
            while (p_ < end_ && IsDigit(*p_)) {
                ++p_;
            }
        } else {
            return false;
        }
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !IsDigit(*p_)) {
                return false;
            }
            while (p_ < end_ && IsDigit(*p_)) {
                ++p_;
            }
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) {
                ++p_;
            }
            if (p_ == end_ || !IsDigit(*p_)) {
                return false;
            }
            while (p_ < end_ && IsDigit(*p_)) {
                ++p_;
            }
        }
        if (whole) {
            const char* digits = start + (negative ? 1 : 0);
            if (p_ - digits > 18) {
                return false; // it may not fit: the full parser decides what it becomes
            }
            std::uint64_t value = 0;
            for (const char* d = digits; d < p_; ++d) {
                value = value * 10 + static_cast<std::uint64_t>(*d - '0');
            }
            if (negative) {
                out = -static_cast<Json::number_integer_t>(value);
            } else {
                out = static_cast<Json::number_unsigned_t>(value);
            }
            return true;
        }
        double value = 0;
        auto [end, ec] = std::from_chars(start, p_, value);
        if (ec != std::errc() || end != p_ || !std::isfinite(value)) {
            return false;
        }
        out = static_cast<Json::number_float_t>(value);
        return true;
    }

    const char* p_;
    const char* end_;
};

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
    if (Json quick; QuickJsonReader(text).Read(quick)) {
        out = std::move(quick);
        return true;
    }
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
