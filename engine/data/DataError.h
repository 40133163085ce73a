#pragma once
// One problem found while loading authored data, with where it is: the file, the thing in it
// (an asset, an object's component) and the field. Loads collect every error and return them;
// the caller decides whether to go on.

#include <string>
#include <vector>

namespace engine {

struct DataError {
    std::string file;
    int line = 0; // set for parse errors only
    int column = 0;
    std::string subject; // `asset "rifleman"`, `object "Unit/Body" component "Holder"`; may be empty
    std::string field;   // "levels[2].attack"; may be empty
    std::string message;

    // `units.json: asset "rifleman": field "levels[2].attack": expected a number, got "ten"`
    std::string ToString() const;
};

// One error per line.
std::string ToString(const std::vector<DataError>& errors);

} // namespace engine
