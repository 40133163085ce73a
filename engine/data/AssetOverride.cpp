/*
 * Replaces single values in an asset's JSON, as told by a short text. Parse splits the text into
 * an asset id, a list of steps and the raw value; Apply later walks the steps through the JSON and
 * writes the value at the last one. A step is either a member name with index -1 or an index from
 * 0 up with an empty name, and Apply and PathText tell the two apart by the index alone.
 */
#include "engine/data/AssetOverride.h"

#include "engine/data/Json.h"

namespace engine {

bool AssetOverride::Parse(std::string_view text, AssetOverride& out, std::string& error) {
    // Cleared first, so that a reused object keeps no steps from an earlier text.
    out = AssetOverride{};
    out.text = std::string(text);
    // Only the first '=' splits, so the value can contain more of them: a.b=x=y gives the value
    // x=y.
    size_t eq = text.find('=');
    if (eq == std::string_view::npos) {
        error = "needs FIELD=VALUE, for example rifleman_1.stats.Attack=14";
        return false;
    }
    std::string_view field = text.substr(0, eq);
    out.valueText = std::string(text.substr(eq + 1));
    if (out.valueText.empty()) {
        error = "needs a value after '='";
        return false;
    }
    size_t dot = field.find_first_of(".[");
    if (dot == 0 || dot == std::string_view::npos) {
        error = "needs an asset id and a field below it, for example rifleman_1.stats.Attack";
        return false;
    }
    out.assetId = std::string(field.substr(0, dot));
    size_t i = dot;
    while (i < field.size()) {
        if (field[i] == '.') {
            // In rifleman_1.stats.Attack the first dot is at 10 and the next at 16, so the member
            // is the 5 characters from 11 on. npos means that the name runs to the end.
            size_t end = field.find_first_of(".[", i + 1);
            std::string_view member = field.substr(i + 1, end == std::string_view::npos ? end : end - i - 1);
            if (member.empty()) {
                error = "has an empty field name in '" + std::string(field) + "'";
                return false;
            }
            out.path.push_back({std::string(member), -1});
            i = end == std::string_view::npos ? field.size() : end;
        } else if (field[i] == '[') {
            size_t close = field.find(']', i);
            std::string_view digits =
                close == std::string_view::npos ? std::string_view() : field.substr(i + 1, close - i - 1);
            long index = 0;
            // A missing ']' leaves digits empty and so fails here too. A sign is not a digit, so
            // [-1] is refused.
            bool ok = !digits.empty() && digits.size() < 9;
            for (char c : digits) {
                ok = ok && c >= '0' && c <= '9';
                index = index * 10 + (c - '0');
            }
            if (!ok) {
                error = "needs a list index [n] with a whole number in '" + std::string(field) + "'";
                return false;
            }
            out.path.push_back({"", index});
            i = close + 1;
        } else {
            // Reached when something other than '.' or '[' follows a ']', as in list[0]x.
            error = "cannot read the field path '" + std::string(field) + "'";
            return false;
        }
    }
    return true;
}

std::string AssetOverride::PathText() const {
    std::string out;
    for (const Step& step : path) {
        if (step.index >= 0) {
            out += "[" + std::to_string(step.index) + "]";
        } else {
            out += (out.empty() ? "" : ".") + step.member;
        }
    }
    return out;
}

bool AssetOverride::Apply(Json& asset, std::string& error) const {
    Json value;
    JsonError parseError;
    // 14 becomes a number, while Shield does not parse and is kept as text.
    if (!ParseJson(valueText, value, parseError)) {
        value = valueText; // an enum name or any other text
    }
    Json* at = &asset;
    std::string walked = assetId;
    for (size_t i = 0; i < path.size(); ++i) {
        const Step& step = path[i];
        bool last = i + 1 == path.size();
        if (step.index >= 0) {
            if (!at->is_array()) {
                error = walked + " is " + JsonKindName(*at) + ", not a list";
                return false;
            }
            // An index can replace an element but not append one: in a list of 3, [2] is the last
            // allowed.
            if (static_cast<size_t>(step.index) >= at->size()) {
                error = walked + " has " + std::to_string(at->size()) + " elements, so no [" +
                        std::to_string(step.index) + "]";
                return false;
            }
            at = &(*at)[static_cast<size_t>(step.index)];
            walked += "[" + std::to_string(step.index) + "]";
        } else {
            // This also builds nested records: a missing member is added as null by the [] below,
            // and the next step turns that null into an object.
            if (at->is_null()) {
                *at = Json::object(); // an optional record left out of the file
            }
            if (!at->is_object()) {
                error = walked + " is " + JsonKindName(*at) + ", not an object with fields";
                return false;
            }
            // "id" is refused at every depth but "type" only as the first step, so a nested "type"
            // can be set.
            if (step.member == "id" || (i == 0 && step.member == "type")) {
                error = "the \"" + step.member + "\" of an asset cannot be changed";
                return false;
            }
            // A member the file leaves out is added: the reader then refuses it if the kind has
            // no such field, or reads it like an authored one.
            at = &(*at)[step.member];
            walked += "." + step.member;
        }
        if (last) {
            *at = value;
        }
    }
    return true;
}

} // namespace engine
