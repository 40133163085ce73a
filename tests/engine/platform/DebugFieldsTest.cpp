// The developer panel's values: kept under the preference "DebugFields" and back after a
// restart, a damaged kept value ignored with a log line, bound values never kept.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/DebugFields.h"
#include "engine/storage/Preferences.h"
#include "tests/engine/storage/TemporaryDataFolder.h"

namespace engine {
namespace {

// Every test goes through the same round: Register() declares the fields, Edit() changes one as
// the panel would, and Restart() brings the stored text back through a new set of fields. The
// getters are then asked by name, so a name must be spelled the same in all three places.
class DebugFieldsTest : public testing::TemporaryDataFolderTest {
protected:
    std::unique_ptr<App> app = std::make_unique<App>();

    // A new process: a fresh App and the preferences read again from their file.
    DebugFields& Restart() {
        // The old App is destroyed before the preferences close, and the new one is made only
        // afterwards, so the fields registered next have to take their values from the file and
        // not from memory.
        app.reset();
        Preferences::CloseCurrent();
        app = std::make_unique<App>();
        return Register();
    }
    // The defaults differ from every value the tests edit in, so a value that was lost shows up as
    // its default instead of passing by chance.
    DebugFields& Register() {
        DebugFields& f = DebugFields::Get();
        f.AddBool("Show colliders", false);
        f.AddEnum("Camera", {"Near", "Far"}, 0);
        f.AddInt("Wave", 1, 1, 10);
        f.AddFloat("Enemy health factor", 1, 0.1f, 5);
        f.AddVector2("Offset", {0, 0});
        f.AddVector3("Spawn", {0, 0, 0});
        return f;
    }
    // Gives a reference into the panel's own list, so a change made through it is a change to the
    // real field. A wrong name throws, which fails the test at once.
    DebugFields::Field& FieldNamed(DebugFields& f, const std::string& name) {
        for (DebugFields::Field& field : f.Fields()) {
            if (field.name == name) {
                return field;
            }
        }
        throw std::runtime_error("no field " + name);
    }
    void Edit(DebugFields& f, const std::string& name,
              const std::function<void(DebugFields::Field&)>& change) {
        DebugFields::Field& field = FieldNamed(f, name);
        change(field);
        // The edit writes the field directly, so Changed() has to follow it: that call is what
        // gets the new value stored, or handed to the setter of a bound field.
        f.Changed(field);
    }
};

TEST_F(DebugFieldsTest, EveryKindOfValueSurvivesARestart) {
    DebugFields& f = Register();
    Edit(f, "Show colliders", [](auto& v) { v.boolValue = true; });
    // An enum field holds the index of its choice in intValue: 1 is "Far".
    Edit(f, "Camera", [](auto& v) { v.intValue = 1; });
    Edit(f, "Wave", [](auto& v) { v.intValue = 40; }); // beyond its range: kept at the end of it
    Edit(f, "Enemy health factor", [](auto& v) { v.floatValue = 2.5f; });
    // Two- and three-part vectors share vectorValue; the last number is unused for "Offset".
    Edit(f, "Offset", [](auto& v) { v.vectorValue = {1.5f, -2, 0}; });
    Edit(f, "Spawn", [](auto& v) { v.vectorValue = {1, 2, 3}; });

    DebugFields& again = Restart();
    EXPECT_TRUE(again.GetBool("Show colliders"));
    EXPECT_EQ(again.GetEnum("Camera"), 1);
    EXPECT_EQ(again.GetInt("Wave"), 10);
    EXPECT_FLOAT_EQ(again.GetFloat("Enemy health factor"), 2.5f);
    EXPECT_EQ(again.GetVector2("Offset"), Vector2(1.5f, -2));
    EXPECT_EQ(again.GetVector3("Spawn"), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(again.GetFloat("Nobody", 7), 7) << "an unknown field gives the fallback";
}

TEST_F(DebugFieldsTest, ADamagedKeptValueIsIgnoredWithALogLineAndReplacedAtTheNextChange) {
    testing::LoggedWarnings warnings;
    // The text breaks off after a readable "Wave": 3, yet the test expects the default 1: nothing
    // is salvaged from damaged text.
    Preferences::Current().SetString(DebugFields::PREFERENCE_KEY, "{\"Wave\": 3, oops");
    DebugFields& f = Restart();
    ASSERT_EQ(warnings.messages.size(), 1u);
    EXPECT_NE(warnings.messages[0].find("DebugFields"), std::string::npos);
    EXPECT_EQ(f.GetInt("Wave"), 1);
    Edit(f, "Wave", [](auto& v) { v.intValue = 4; });
    EXPECT_EQ(Restart().GetInt("Wave"), 4);

    // A value of the wrong kind leaves that field at its default and the others as kept.
    Preferences::Current().SetString(DebugFields::PREFERENCE_KEY,
                                     "{\"Wave\": \"many\", \"Show colliders\": true}");
    DebugFields& mixed = Restart();
    EXPECT_EQ(mixed.GetInt("Wave"), 1);
    EXPECT_TRUE(mixed.GetBool("Show colliders"));
    // The count runs over the whole test: one warning for the broken text and one for the wrong
    // kind, so the restart after a good save adds none.
    EXPECT_EQ(warnings.messages.size(), 2u);
}

TEST_F(DebugFieldsTest, ABoundValueIsReadAndWrittenLiveAndNeverKept) {
    float live = 1;
    DebugFields& f = Register();
    f.AddBoundFloat(
        "Time scale", 0, 4, [&] { return live; }, [&](float v) { live = v; });
    // 9 lies outside 0 to 4, so the setter must receive the clamped 4.
    Edit(f, "Time scale", [](auto& v) { v.floatValue = 9; });
    EXPECT_FLOAT_EQ(live, 4);
    EXPECT_EQ(Preferences::Current().GetString(DebugFields::PREFERENCE_KEY).find("Time scale"),
              std::string::npos);
}

} // namespace
} // namespace engine
