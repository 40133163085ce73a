#pragma once
// The game's rules over its authored data as a whole: what no single asset can check on its own
// (each asset's own checks run while the assets load). One table of checks, in
// ConsistencyChecks.cpp; the data checker, the simulator and the game at start run all of them
// and report one line per problem, naming the file, the asset and the field.
//
// A rule over a new kind is one more line of the table (a family of paired kinds:
// `EveryKindHasBehaviour`; a display text: `CheckPlaceholders`). Every AudioKey's clip is not
// here: the sound table refuses a missing one while it loads.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"

namespace app {

class CheckContext {
public:
    CheckContext(const engine::AssetDatabase& db, std::vector<engine::DataError>& errors)
        : db_(db), errors_(errors) {}
    const engine::AssetDatabase& Db() const { return db_; }
    // One problem of `asset` (its file and id) at `field`.
    void Error(const engine::DataAsset& asset, std::string field, std::string message);

private:
    const engine::AssetDatabase& db_;
    std::vector<engine::DataError>& errors_;
};

struct ConsistencyCheck {
    const char* name; // what it makes sure of, for the checker's --list
    std::function<void(CheckContext&)> run;
};

// The table, in the order the checks run.
const std::vector<ConsistencyCheck>& ConsistencyChecks();

// Runs every check; the problems in order (none when the data holds together).
std::vector<engine::DataError> RunConsistencyChecks(const engine::AssetDatabase& db);

// [SECTION] helpers for the table's lines

// The highest placeholder number in a display text ("{0} of {2}" gives 2), or -1 for none.
// "{{" is a brace, not a placeholder.
int HighestPlaceholder(std::string_view text);
// A text shown with `argumentCount` arguments: every placeholder must get one.
void CheckPlaceholders(CheckContext& ctx, const engine::DataAsset& asset, const std::string& field,
                       std::string_view text, int argumentCount);

// Every asset of the family `Base` whose behaviour (named by `behaviourName`) is not in the kind
// table (`hasBehaviour`) is a problem: the game would find nothing and do nothing.
template <class Base>
ConsistencyCheck EveryKindHasBehaviour(const char* name,
                                       std::function<std::string(const Base&)> behaviourName,
                                       std::function<bool(const std::string&)> hasBehaviour) {
    return {name, [=](CheckContext& ctx) {
                for (const Base* data : ctx.Db().All<Base>()) {
                    std::string behaviour = behaviourName(*data);
                    if (!hasBehaviour(behaviour)) {
                        ctx.Error(*data, "type",
                                  "the kind " + data->TypeName() + " has no behaviour: nothing is called \"" +
                                      behaviour + "\"");
                    }
                }
            }};
}

} // namespace app
