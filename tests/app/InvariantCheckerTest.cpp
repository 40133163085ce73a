/*
 * Runs a real battle under the checker, then corrupts one enemy unit by hand and expects the next
 * step to report it. The count of failures shows that something was caught, and the log shows
 * which rule it was.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "app/common/InvariantChecker.h"
#include "app/common/RunReporter.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "tests/battle/ShippedBattleFixture.h"

namespace lanefront::testing {
namespace {

class InvariantCheckerTest : public ShippedBattleFixture {};

// A real battle keeps every rule; each broken rule is caught on the frame it breaks.
TEST_F(InvariantCheckerTest, ARealBattleKeepsEveryRuleAndABrokenOneIsCaught) {
    struct Case {
        const char* what;
        std::function<void(UnitBase&)> breakIt;
        const char* logged;
    };
    const Case cases[] = {
        {"health above its maximum",
         [](UnitBase& u) { u.CurrentStats.CurrentHealth = u.CurrentStats.MaxHealth + 1; }, "health"},
        {"a position that is not a number",
         [](UnitBase& u) {
             u.GetTransform().SetPosition({std::numeric_limits<float>::quiet_NaN(), 0, 0});
         },
         "position is not a number"},
    };
    for (const Case& c : cases) {
        // Both cases share one test body, so the fixture is rebuilt by hand and a unit broken in
        // one never reaches the next.
        TearDown();
        SetUp();
        GameplaySceneManager& battle = IntoTheFirstBattle();
        app::RunReporter reporter; // not opened: the test reads the log
        app::InvariantChecker checker(reporter);
        checker.Watch(*app);
        // At most 1800 steps, so a battle that sends no enemy fails the assert below instead of
        // hanging.
        for (int i = 0; i < 60 * 30 && battle.TeamsManager()->EnemyTeam().empty(); ++i) {
            app->Step();
        }
        ASSERT_FALSE(battle.TeamsManager()->EnemyTeam().empty()) << c.what;
        // Zero here ties the failures counted after the next step to the break alone.
        EXPECT_EQ(checker.Failures(), 0) << c.what << ": the battle itself keeps every rule";
        c.breakIt(*battle.TeamsManager()->EnemyTeam().front());
        app->Step();
        EXPECT_GT(checker.Failures(), 0) << c.what;
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        checker.Stop();
    }
}

} // namespace
} // namespace lanefront::testing
