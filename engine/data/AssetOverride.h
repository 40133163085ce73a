#pragma once
// One authored value replaced for a run, without editing a file: "rifleman_1.stats.Attack=14"
// is the asset "rifleman_1", the field path "stats.Attack" below it (members by name, list
// elements by "[n]"), and the value, read as JSON ("14", "1.5", "true", "[1, 2]") or, when it is
// not JSON, as a text ("Shield"). The value goes into the asset's JSON before the asset is read,
// so it meets the same checks as a value written in the file: a field the asset's kind does not
// have is refused there, like a misspelt key.

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonFwd.h"

namespace engine {

struct AssetOverride {
    std::string text; // as given, for messages: "rifleman_1.stats.Attack=14"
    std::string assetId;
    struct Step {
        std::string member; // empty for a list element
        long index = -1;
    };
    std::vector<Step> path;
    std::string valueText;

    // Reads "ID.FIELD...=VALUE". False with `error` saying what is wrong with the text.
    static bool Parse(std::string_view text, AssetOverride& out, std::string& error);
    // The path as written: "stats.Attack", "waveDataList[1].units".
    std::string PathText() const;
    // Writes the value into the asset's JSON. False with `error` when the path runs into a value
    // that is not an object or a list, or past the end of a list.
    bool Apply(Json& asset, std::string& error) const;
};

} // namespace engine
