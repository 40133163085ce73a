#pragma once
// Names under which the player's progress is kept outside the game's memory.

namespace lanefront::PlayerKeysData {

struct DataBase {
    // Joined to the data folder by plain concatenation, hence the leading separator.
    static constexpr const char* databaseFileName = "/MainDatabase.dat";
};

// Stored-preference keys whose presence means the tutorial was played.
struct PlayedTutorial {
    static constexpr const char* hasPlayedGameplayFtueTutorial = "hasPlayedGameplayFtueTutorial";
    static constexpr const char* hasPlayedStartLevel2FtueTutorial = "hasPlayedStartLevel2FtueTutorial";
    static constexpr const char* hasPlayedLevel2FtueTutorial = "hasPlayedLevel2FtueTutorial";
};

} // namespace lanefront::PlayerKeysData
