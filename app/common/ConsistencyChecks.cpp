#include "app/common/ConsistencyChecks.h"

#include <set>

#include "battle/GameplayPlayerInfo.h"
#include "battle/LevelData.h"
#include "battle/playeractions/PlayerActions.h"
#include "battle/units/UnitActions.h"
#include "battle/units/UnitsActionManager.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsLevelUpData.h"
#include "engine/data/EnumNames.h"
#include "engine/data/Json.h"
#include "meta/RewardDataBase.h"
#include "meta/StateData.h"
#include "roguelike/RoguelikeConditions.h"
#include "roguelike/cards/RoguelikeCardData.h"

namespace app {

using namespace lanefront;

// Appends to the list the caller of the context owns, so a check needs no return value and may
// report as often as it likes. The asset's source file and id are filled in here, which leaves a
// check to name only the field and the problem.
void CheckContext::Error(const engine::DataAsset& asset, std::string field, std::string message) {
    errors_.push_back(
        {asset.SourceFile(), 0, 0, "asset \"" + asset.Id() + '"', std::move(field), std::move(message)});
}

// Scans once from left to right and keeps the largest number seen. A placeholder counts only when
// at least one digit follows the brace and then '}' or ':', so "{1:0.0}" gives 1, while "{}",
// "{name}" and an unclosed "{3" leave the result at -1.
int HighestPlaceholder(std::string_view text) {
    int highest = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both braces are passed over together. Otherwise the second one of "{{0}" would open a
        // placeholder of its own and the text would give 0 and not -1.
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        if (text[i] != '{') {
            continue;
        }
        int n = 0;
        size_t j = i + 1;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            n = n * 10 + (text[j] - '0');
            ++j;
        }
        // The test on j > i + 1 rejects a brace without digits, where n is still 0 and would pass
        // for "{0}". The bound on j comes before text[j] is read, as the digits may run to the end
        // of the text.
        if (j > i + 1 && j < text.size() && (text[j] == '}' || text[j] == ':')) {
            highest = std::max(highest, n);
        }
    }
    return highest;
}

void CheckPlaceholders(CheckContext& ctx, const engine::DataAsset& asset, const std::string& field,
                       std::string_view text, int argumentCount) {
    // Placeholders count from 0, so the highest one must stay below the number of arguments: with
    // 1 argument "{0}" passes and "{1}" is reported. A text without placeholders gives -1 and
    // passes even with 0 arguments. One error covers the text, however many of its placeholders
    // are too high.
    int highest = HighestPlaceholder(text);
    if (highest >= argumentCount) {
        ctx.Error(asset, field,
                  "the text \"" + std::string(text) + "\" has the placeholder {" + std::to_string(highest) +
                      "} but is shown with " + std::to_string(argumentCount) + " argument(s)");
    }
}

namespace {

// Builds the field path of a list entry as the error shows it, counted from 0: the third entry of
// levelData becomes "levelData[2]".
std::string Index(const std::string& list, size_t i) {
    return list + "[" + std::to_string(i) + "]";
}

void StatesHaveLevelsAndKeysOfTheirOwn(CheckContext& ctx) {
    std::set<std::string> keys;
    for (const StateData* state : ctx.Db().All<StateData>()) {
        for (size_t i = 0; i < state->levelData.size(); ++i) {
            if (!state->levelData[i]) {
                ctx.Error(*state, Index("levelData", i), "names no level");
            }
        }
        // The insert doubles as the test: it fails when an earlier state has already put the key
        // in the set. The first holder therefore passes and each later one is reported. Empty keys
        // stay out of the set, so two states without a key do not clash here.
        if (!state->stateKey.empty() && !keys.insert(state->stateKey).second) {
            ctx.Error(*state, "stateKey",
                      "\"" + state->stateKey +
                          "\" is the key of another state too: their progress would be one");
        }
    }
}

void LevelsHaveWavesAndRewards(CheckContext& ctx) {
    for (const LevelData* level : ctx.Db().All<LevelData>()) {
        // The missing timetable has to be ruled out first, because the second branch follows the
        // pointer. A timetable without waves is reported at each level that uses it, with the
        // timetable's id in the message.
        if (!level->enemyLevelData) {
            ctx.Error(*level, "enemyLevelData", "names no enemy timetable");
        } else if (level->enemyLevelData->waveDataList.empty()) {
            ctx.Error(*level, "enemyLevelData",
                      "\"" + level->enemyLevelData->Id() + "\" has no waves: the enemy never comes");
        }
        for (size_t i = 0; i < level->rewards.size(); ++i) {
            if (!level->rewards[i]) {
                ctx.Error(*level, Index("rewards", i), "names no reward");
            }
        }
    }
}

// Every wave spawns units that exist, each with a body for the enemy team, and comes within its
// cycle: the timetable restarts after the last listed wave, so a wave listed after a later one
// never comes.
void WavesNameUnitsAndComeWithinTheirCycle(CheckContext& ctx) {
    // Fetched once for the whole check, since the tables are the same for every wave.
    std::vector<const UnitTemplatesData*> templates = ctx.Db().All<UnitTemplatesData>();
    for (const EnemyLevelData* enemies : ctx.Db().All<EnemyLevelData>()) {
        float cycle = enemies->GetTotalTimeToResetWaves();
        for (size_t w = 0; w < enemies->waveDataList.size(); ++w) {
            const EnemyWaveData& wave = enemies->waveDataList[w];
            std::string field = Index("waveDataList", w);
            if (wave.units.empty()) {
                ctx.Error(*enemies, field + ".units", "a wave needs at least one unit");
            }
            for (size_t u = 0; u < wave.units.size(); ++u) {
                const UnitInfo* unit = wave.units[u];
                if (!unit) {
                    ctx.Error(*enemies, Index(field + ".units", u), "names no unit definition");
                    continue;
                }
                // One table with an enemy template for the unit's class is enough; the tables are
                // searched together, and once one has matched the others are no longer asked.
                bool hasBody = false;
                for (const UnitTemplatesData* table : templates) {
                    hasBody = hasBody || table->GetUnitTemplate(unit->unitClass, TeamsType::Enemy);
                }
                if (!hasBody) {
                    ctx.Error(*enemies, Index(field + ".units", u),
                              "\"" + unit->Id() + "\" is a " +
                                  std::string(engine::EnumToString(unit->unitClass)) +
                                  ", which has no enemy template");
                }
            }
            // A time equal to the cycle still passes: with a cycle of 40 s a wave at 40 is
            // accepted and one at 41 is reported. The sign is tested first, so a wave gets at most
            // one error about its time.
            if (wave.waveSpawnTime < 0) {
                ctx.Error(*enemies, field + ".waveSpawnTime", "must not be negative");
            } else if (wave.waveSpawnTime > cycle) {
                ctx.Error(*enemies, field + ".waveSpawnTime",
                          "comes after the timetable restarts (" + std::to_string(cycle) +
                              " s after the last listed wave's time and the rest): this wave never comes");
            }
        }
    }
}

void UnitKindsAreComplete(CheckContext& ctx) {
    // The highest level named by any level-up table, which each unit kind must reach below. It
    // starts at 1, so without such a table a kind still needs one definition.
    int topLevel = 1;
    for (const UnitsLevelUpData* table : ctx.Db().All<UnitsLevelUpData>()) {
        for (const LevelUpInfo& info : table->levelUpInfos) {
            topLevel = std::max(topLevel, static_cast<int>(info.level));
        }
    }
    std::vector<const UnitTemplatesData*> templates = ctx.Db().All<UnitTemplatesData>();
    std::vector<const UnitSpritesData*> sprites = ctx.Db().All<UnitSpritesData>();
    for (const AvailableUnitsData* catalog : ctx.Db().All<AvailableUnitsData>()) {
        // Made anew for each catalog, so copy keys must differ within a catalog, while two
        // catalogs may use the same key.
        std::set<ItemKey> copyKeys;
        for (size_t k = 0; k < catalog->unitLevels.size(); ++k) {
            const UnitLevels* kind = catalog->unitLevels[k];
            if (!kind) {
                ctx.Error(*catalog, Index("unitLevels", k), "names no unit kind");
                // The rest of the loop reads the kind through this pointer, so an empty entry ends
                // here with its one error.
                continue;
            }
            UnitClass unitClass = kind->UnitClass();
            std::string className(engine::EnumToString(unitClass));
            // Entry 0 holds level 1, hence the l + 1 in the message. This loop finds gaps inside
            // the list; a list that is too short is caught by the size test after it.
            for (size_t l = 0; l < kind->unitInfoPerLevel.size(); ++l) {
                if (!kind->unitInfoPerLevel[l]) {
                    ctx.Error(*kind, Index("unitInfoPerLevel", l),
                              "names no definition for level " + std::to_string(l + 1));
                }
            }
            // Compares the number of entries, filled or not. With a top level of 5, a list of 3 is
            // reported here, while a list of 5 with one gap gets only the error of the loop above.
            // More entries than the top level are accepted.
            if (static_cast<int>(kind->unitInfoPerLevel.size()) < topLevel) {
                ctx.Error(*kind, "unitInfoPerLevel",
                          "has " + std::to_string(kind->unitInfoPerLevel.size()) +
                              " levels, but the level-up table goes to level " + std::to_string(topLevel));
            }
            // Both teams are needed, and the two templates may come from different tables. Each
            // missing team gets an error of its own.
            for (TeamsType team : {TeamsType::Player, TeamsType::Enemy}) {
                bool found = false;
                for (const UnitTemplatesData* table : templates) {
                    found = found || table->GetUnitTemplate(unitClass, team);
                }
                if (!found) {
                    ctx.Error(*kind, "unitInfoPerLevel",
                              "the " + className + " has no " + std::string(engine::EnumToString(team)) +
                                  " template in the unit templates");
                }
            }
            bool portrait = false;
            for (const UnitSpritesData* table : sprites) {
                for (const UnitSpriteInfo& info : table->spriteInfos) {
                    // An entry for the right class with an empty sprite does not count as a
                    // portrait, but another entry or table may still supply one.
                    portrait = portrait || (info.unitClass == unitClass && !info.sprite.empty());
                }
            }
            if (!portrait) {
                ctx.Error(*kind, "unitInfoPerLevel",
                          "the " + className + " has no portrait in the unit sprites");
            }
            ItemKey key = kind->itemCopyKey;
            // A currency key is reported before it can reach the set, so two kinds that both name
            // a currency each get this error and not the one about a shared key.
            if (key == ItemKey::SoftCurrency || key == ItemKey::HardCurrency) {
                ctx.Error(*kind, "itemCopyKey", "is a currency, not a unit's copies");
            } else if (!copyKeys.insert(key).second) {
                ctx.Error(*kind, "itemCopyKey",
                          std::string(engine::EnumToString(key)) + " is the copy key of another kind too");
            }
        }
    }
}

// The state keys the menu's map shows: the `stateInfos` of every states map (StatesUiTab) in the
// scenes, with a view. `found` tells whether any scene has a map at all.
void CollectMapStateKeys(const engine::Json& node, std::set<std::string>& keys, bool& found) {
    if (node.is_array()) {
        for (const engine::Json& item : node) {
            CollectMapStateKeys(item, keys, found);
        }
        return;
    }
    if (!node.is_object()) {
        return;
    }
    auto type = node.find("type");
    auto infos = node.find("stateInfos");
    // The text by reference: comparing the JSON value with a literal builds a JSON value of it
    // for every object of every scene.
    if (type != node.end() && type->is_string() && type->get_ref<const std::string&>() == "StatesUiTab" &&
        infos != node.end() && infos->is_array()) {
        found = true;
        for (const engine::Json& info : *infos) {
            auto key = info.find("stateKey");
            auto view = info.find("view");
            if (info.is_object() && key != info.end() && key->is_string() && view != info.end() &&
                view->is_string() && !view->get_ref<const std::string&>().empty()) {
                keys.insert(key->get<std::string>());
            }
        }
    }
    for (const char* member : {"objects", "children", "components"}) {
        auto it = node.find(member);
        if (it != node.end()) {
            CollectMapStateKeys(*it, keys, found);
        }
    }
}

// A state without a view is played but never shown: the map would skip it and the player could not
// tell where the campaign stands. A folder with no map at all (a battle-only mod) has nothing to tie.
void StatesHaveAMapView(CheckContext& ctx) {
    std::set<std::string> keys;
    bool found = false;
    std::string mapFile;
    for (const engine::SceneDocumentInfo& scene : ctx.Db().SceneDocuments()) {
        // The database's copy: parsing every scene file again cost a tenth of the start-up.
        const engine::Json* objects = ctx.Db().SceneObjects(scene.name);
        if (!objects) {
            continue; // the load has said so already
        }
        bool before = found;
        CollectMapStateKeys(*objects, keys, found);
        if (found && !before) {
            mapFile = scene.file;
        }
    }
    if (!found) {
        return;
    }
    for (const StateData* state : ctx.Db().All<StateData>()) {
        if (!keys.count(state->stateKey)) {
            ctx.Error(*state, "stateKey",
                      "\"" + state->stateKey + "\" has no view in the menu's states map (" + mapFile + ")");
        }
    }
}

// The descriptions the unit cards fill with the unit's name get one argument; every other card
// shows its text as it stands, so a placeholder there would reach the player as "{0}".
void CardTextsGetTheirArguments(CheckContext& ctx) {
    for (const RoguelikeCardDataBase* card : ctx.Db().All<RoguelikeCardDataBase>()) {
        bool namesAUnit = dynamic_cast<const AddRandomUnitRoguelikeCardData*>(card) != nullptr ||
                          dynamic_cast<const AddSpecificUnitRoguelikeCardData*>(card) != nullptr;
        CheckPlaceholders(ctx, *card, "cardDescription", card->cardDescription, namesAUnit ? 1 : 0);
    }
}

// Zero is allowed in each of these fields; only values below it are reported.
void PricesAndCostsAreNotNegative(CheckContext& ctx) {
    for (const UnitInfo* unit : ctx.Db().All<UnitInfo>()) {
        if (unit->cardInfo.spawnCost < 0) {
            ctx.Error(*unit, "cardInfo.spawnCost", "must not be negative");
        }
    }
    for (const ItemRewardData* reward : ctx.Db().All<ItemRewardData>()) {
        if (reward->itemAmount.Amount < 0) {
            ctx.Error(*reward, "itemAmount.Amount", "must not be negative");
        }
    }
    for (const GameplayPlayerInfoData* money : ctx.Db().All<GameplayPlayerInfoData>()) {
        if (money->initialMoney < 0) {
            ctx.Error(*money, "initialMoney", "must not be negative");
        }
        if (money->moneyToAdd < 0) {
            ctx.Error(*money, "moneyToAdd", "must not be negative");
        }
    }
}

// A family of paired kinds: every loaded data asset of the family must find its behaviour in the
// family's table (the load refuses it too; the checker says it again in its own list).
template <class Base, class Table>
ConsistencyCheck KindsInTable(const char* name, const Table& (*table)()) {
    // The lambdas keep the function that returns the table, not the table itself, so the table is
    // first asked for when the check runs and not while the list of checks is being built.
    return EveryKindHasBehaviour<Base>(
        name,
        [table](const Base& data) {
            // Data without an entry falls back to the behaviour name derived from its type name.
            // That name is then looked up like any other, and the error can say which name was
            // searched for.
            const auto* entry = table().Find(data);
            return entry ? entry->behaviourName : engine::BehaviourNameOf(data.TypeName());
        },
        [table](const std::string& behaviour) { return table().FindByName(behaviour) != nullptr; });
}

} // namespace

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// The order of the entries is also the order of the errors.
const std::vector<ConsistencyCheck>& ConsistencyChecks() {
    static const std::vector<ConsistencyCheck> checks = {
        {"every state has levels that exist and a key of its own", StatesHaveLevelsAndKeysOfTheirOwn},
        {"every level has waves and rewards that exist", LevelsHaveWavesAndRewards},
        {"every wave names unit definitions that exist and comes within its cycle",
         WavesNameUnitsAndComeWithinTheirCycle},
        {"every unit kind has a definition per level, a template per team, a portrait and a copy key",
         UnitKindsAreComplete},
        KindsInTable<UnitActionDataBase>("every attack data kind has its action", UnitActionKinds),
        KindsInTable<PlayerActionDataBase>("every player action data kind has its action", PlayerActionKinds),
        KindsInTable<RoguelikeCardDataBase>("every upgrade card data kind has its effect", CardEffectKinds),
        KindsInTable<RoguelikeConditionData>("every card condition data kind has its evaluator",
                                             RoguelikeConditionKinds),
        {"every state has a view in the menu's states map", StatesHaveAMapView},
        {"prices and costs are not negative", PricesAndCostsAreNotNegative},
        {"texts with placeholders get their arguments", CardTextsGetTheirArguments},
    };
    return checks;
}

std::vector<engine::DataError> RunConsistencyChecks(const engine::AssetDatabase& db) {
    std::vector<engine::DataError> errors;
    // The context keeps references to both arguments, so `errors` has to exist before it and
    // outlive it.
    CheckContext ctx(db, errors);
    for (const ConsistencyCheck& check : ConsistencyChecks()) {
        check.run(ctx);
    }
    return errors;
}

} // namespace app
