// The data checker: loads an assets folder as the game would and runs the consistency pass over
// the game's rules, one line per problem. Exit code 0 when everything holds together, 1 when
// something does not, 2 for a wrong flag. With --bake-navmesh it then writes the folder's baked
// navigation meshes.

#include <cstdio>

#include "app/common/CommandLine.h"
#include "app/common/ConsistencyChecks.h"
#include "app/common/GameData.h"
#include "app/common/NavMeshBake.h"
#include "core/GameAssets.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"

int main(int argc, char** argv) {
    app::CommandLine cl("lanefront-check",
                        "Checks an assets folder: every file, then the rules between them.",
                        {
                            {"--help", "", "show this help and exit"},
                            {"--version", "", "show the version and exit"},
                            {"--list", "", "list the consistency checks and exit"},
                            {"--bake-navmesh", "",
                             "after the checks, pack the navigation mesh of every scene with a surface "
                             "into the folder's navmesh/"},
                        });
    cl.AddOptions(app::GameDataOptionSpecs());
    if (!cl.Parse(argc, argv)) {
        std::fprintf(stderr, "lanefront-check: %s\n", cl.Error().c_str());
        return 2;
    }
    if (cl.Has("--help")) {
        std::printf("%s", cl.Help().c_str());
        return 0;
    }
    if (cl.Has("--version")) {
        std::printf("lanefront-check %s\n", LF_VERSION);
        return 0;
    }
    if (cl.Has("--list")) {
        for (const app::ConsistencyCheck& check : app::ConsistencyChecks()) {
            std::printf("%s\n", check.name);
        }
        return 0;
    }
    app::GameDataChoice choice;
    std::string error;
    if (!app::ReadGameDataOptions(cl, choice, error)) {
        std::fprintf(stderr, "lanefront-check: %s\n", error.c_str());
        return 2;
    }
    // The problems are this tool's output; the loader's own log lines would only repeat them.
    engine::Log::SetConsoleLevel(engine::LogLevel::Off);
    lanefront::GameAssets assets;
    std::vector<engine::DataError> errors = app::LoadGameData(assets, choice);
    for (const engine::DataError& e : errors) {
        std::printf("%s\n", e.ToString().c_str());
    }
    if (!errors.empty()) {
        std::fprintf(stderr, "lanefront-check: %zu problem(s) in %s\n", errors.size(), choice.folder.c_str());
        return 1;
    }
    std::printf("lanefront-check: %s: %zu data assets, %zu templates, %zu scenes; no problems\n",
                choice.folder.c_str(), assets.Database().Assets().size(),
                assets.Database().TemplateIds().size(), assets.Database().SceneDocuments().size());
    if (cl.Has("--bake-navmesh")) {
        std::vector<app::BakedScene> scenes;
        std::vector<std::string> written;
        const std::string folder = engine::AssetFolders::Under(choice.folder).navMeshes;
        if (!app::BakeSceneNavMeshes(assets.Database(), scenes, error) ||
            !app::WriteBakedScenes(folder, scenes, written, error)) {
            std::fprintf(stderr, "lanefront-check: cannot bake the navigation meshes: %s\n", error.c_str());
            return 1;
        }
        for (const std::string& line : written) {
            std::printf("lanefront-check: %s\n", line.c_str());
        }
    }
    return 0;
}
