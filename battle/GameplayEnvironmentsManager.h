/*
 * Pairs each scenery template with a text colour and keeps a Ref to the EnvironmentView of the
 * clone that Initialize makes, so that other battle code can reach the scenery's parts.
 */
#pragma once
// Puts the level's scenery in place.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include "battle/EnvironmentView.h"

namespace engine {
class ObjectReader;
class ObjectTemplate;
} // namespace engine

namespace lanefront {

class EnvironmentView;

struct EnvironmentInfo {
    const engine::ObjectTemplate* environment = nullptr; // carries an EnvironmentView
    engine::Color statesTextColor = engine::Color::White();
    void Read(engine::ObjectReader& reader);
};

class GameplayEnvironmentsManager : public engine::Component {
    LF_COMPONENT(GameplayEnvironmentsManager)
public:
    std::vector<EnvironmentInfo> environmentInfos;
    int levelsByEnvironment = 3;
    engine::Ref<engine::Transform> container;

    EnvironmentView* CurrentEnvironmentView() const { return environmentView_.Get(); }

    void Initialize();
    const EnvironmentInfo* GetCurrentEnvironment() const;

private:
    void OnPlayerWin();
    // Null until Initialize has run, and after it when there was nothing to clone or the clone
    // carries no EnvironmentView.
    engine::Ref<EnvironmentView> environmentView_;
};

} // namespace lanefront
