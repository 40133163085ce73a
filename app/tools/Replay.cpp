#include "app/tools/Replay.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/common/BattleReporter.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "battle/TeamsManager.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/random/Random.h"
#include "engine/storage/FileStorage.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "persistence/AESDataClassesHelper.h"
#include "persistence/AESDataStorer.h"
#include "persistence/DatabaseData.h"
#include "persistence/PlayerDataBase.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {

// Sixteen digits and the terminator fill the buffer exactly. Leading zeros are kept, so equal
// values give equal text, which is what the comparison looks at.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Checksums are compared as text, so this rounding sets how fine a difference can be seen:
// 12.34561 and 12.34564 both become 12.3456 and match.
std::string Number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

const char* TypeName(engine::PointerEvent::Type type) {
    switch (type) {
    case engine::PointerEvent::Type::Down:
        return "down";
    case engine::PointerEvent::Type::Up:
        return "up";
    case engine::PointerEvent::Type::Scroll:
        return "scroll";
    case engine::PointerEvent::Type::Move:
        break;
    }
    return "move";
}

// The order is the one in which the search returns the transforms. Step numbers roots of the same
// name by it, so a path finds the same root again only if that order repeats in the replay.
std::vector<engine::GameObject*> Roots(const engine::App& game) {
    std::vector<engine::GameObject*> roots;
    for (engine::Transform* t : game.FindObjectsOfType<engine::Transform>(true)) {
        if (!t->GetParent()) {
            roots.push_back(&t->GetGameObject());
        }
    }
    return roots;
}

std::vector<engine::GameObject*> ChildrenOf(const engine::Transform& t) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : t.Children()) {
        out.push_back(&child->GetGameObject());
    }
    return out;
}

// "Name" or "Name#k": the k-th of the siblings called Name.
std::string Step(const engine::GameObject& object, const std::vector<engine::GameObject*>& siblings) {
    // Counts the namesakes that come before the object; the first keeps its plain name. Three
    // siblings called Card become Card, Card#1 and Card#2.
    int earlier = 0;
    for (engine::GameObject* s : siblings) {
        if (s == &object) {
            break;
        }
        earlier += s->GetName() == object.GetName() ? 1 : 0;
    }
    return earlier ? object.GetName() + "#" + std::to_string(earlier) : object.GetName();
}

} // namespace

// [SECTION] checksums and paths

ReplayChecksum CaptureChecksum(engine::App& game) {
    ReplayChecksum fields;
    fields.emplace_back("scene", game.Scenes().GetActiveScene().name);
    fields.emplace_back("timeScale", Number(game.TimeScale()));
    fields.emplace_back("random", Hex(engine::Random::Generator().StateWord()));
    if (lanefront::PlayerDataBase* db = lanefront::PlayerDataBase::Instance(); db && db->database) {
        fields.emplace_back("save", Hex(engine::Fnv1aOfText(QuillPackage::DatabaseAndData::SerializeRecord(
                                        db->database->databaseData))));
    }
    if (lanefront::GameplaySceneManager* battle = lanefront::GameplaySceneManager::Instance()) {
        if (lanefront::LevelManager* level = battle->LevelManager()) {
            fields.emplace_back("battleTime", Number(level->ElapsedTime));
        }
        if (lanefront::GameplayPlayerInfo* cash = battle->GameplayPlayerInfo()) {
            fields.emplace_back("cash", Number(cash->PlayerMoney()));
        }
        if (lanefront::TeamsManager* teams = battle->TeamsManager()) {
            fields.emplace_back("units", std::to_string(teams->GetAllUnits().size()));
            fields.emplace_back(
                "playerBase",
                Number(teams->PlayerTeamBase() ? teams->PlayerTeamBase()->CurrentHealth() : -1));
            fields.emplace_back(
                "enemyBase", Number(teams->EnemyTeamBase() ? teams->EnemyTeamBase()->CurrentHealth() : -1));
        }
        // Every unit's kind, team, place and health.
        fields.emplace_back("unitsHash", BattleReporter::Checksum(*battle));
    }
    return fields;
}

// Climbs from the object to its root and puts each step in front of the path, giving for example
// Canvas/Hand/Card#1. A null object gives an empty path.
std::string ObjectPath(const engine::GameObject* object) {
    if (!object) {
        return {};
    }
    std::string path;
    for (const engine::GameObject* at = object; at;) {
        const engine::Transform* parent = at->GetTransform().GetParent();
        // An object without a parent has the other roots as its siblings, so those are what its
        // name is counted among.
        std::string step = Step(*at, parent ? ChildrenOf(*parent) : Roots(engine::App::Get()));
        path = path.empty() ? step : step + "/" + path;
        at = parent ? &parent->GetGameObject() : nullptr;
    }
    return path;
}

// The reverse of ObjectPath: goes down from the roots one step at a time, and returns null as soon
// as a step matches no candidate. For Canvas/Card#1 the first pass ends at the slash at index 6,
// and the second starts at 7 among the children of Canvas.
engine::GameObject* FindByObjectPath(engine::App& game, const std::string& path) {
    std::vector<engine::GameObject*> candidates = Roots(game);
    engine::GameObject* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        for (engine::GameObject* c : candidates) {
            // Builds each candidate's step anew instead of splitting the number off the text, so
            // that writing and finding paths follow one rule.
            if (Step(*c, candidates) == step) {
                found = c;
                break;
            }
        }
        if (!found || slash == std::string::npos) {
            break;
        }
        candidates = ChildrenOf(found->GetTransform());
        start = slash + 1;
    }
    return found;
}

// [SECTION] the starting state

void ReadStartingState(ReplayHeader& header) {
    std::string savePath = QuillPackage::DatabaseAndData::AESDataClassesHelper::DatabasePath();
    // A save that is missing, empty or decrypts to nothing leaves header.save unset. The recording
    // then holds null, and WriteStartingState leaves the save file alone.
    if (auto bytes = engine::FileStorage::ReadAllText(savePath); bytes && !bytes.Value().empty()) {
        std::string text = QuillPackage::DatabaseAndData::AESDataStorer::DecryptText(bytes.Value());
        if (!text.empty()) {
            header.save = text;
        }
    }
    // Unlike the save, a preferences file that can be read but is empty is still recorded, as an
    // empty string.
    if (auto prefs = engine::FileStorage::ReadAllText(engine::Preferences::Current().FilePath()); prefs) {
        header.preferences = prefs.Value();
    }
}

bool WriteStartingState(const ReplayHeader& header, std::string& error) {
    if (header.save) {
        // The header holds the save as plain text, so it is encrypted again to give the file the
        // form that ReadStartingState decrypts.
        std::string bytes = QuillPackage::DatabaseAndData::AESDataStorer::EncryptText(*header.save);
        auto written = engine::FileStorage::Write(
            QuillPackage::DatabaseAndData::AESDataClassesHelper::DatabasePath(), std::string_view(bytes));
        if (!written) {
            error = written.Error();
            return false;
        }
    }
    // The open preferences are closed before their file is replaced and opened again at the end,
    // so that the values in use come from the new file. When the header has none, the file stays
    // as it is and is just reopened. If the write fails, the function returns before reopening
    // them.
    engine::Preferences::CloseCurrent();
    if (header.preferences) {
        auto written =
            engine::FileStorage::Write(engine::Preferences::FILE_NAME, std::string_view(*header.preferences));
        if (!written) {
            error = written.Error();
            return false;
        }
    }
    (void)engine::Preferences::Current();
    return true;
}

// [SECTION] recording

ReplayRecorder::~ReplayRecorder() {
    // game_ is set only between Watch and Finish, so a recording already finished gets no second
    // end line. Finish has to come before the file is closed, since it still writes to it, and the
    // App must still exist at this point.
    if (game_) {
        Finish();
    }
    if (file_) {
        std::fclose(file_);
    }
}

bool ReplayRecorder::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
    // Opening with "w" empties a file that already exists under this name.
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    // This has to be the first line written, because Load refuses a recording whose first line is
    // of another kind. Null marks an absent save or preferences and keeps them apart from empty
    // ones.
    json line = {{"kind", "header"},
                 {"version", header.version},
                 {"assets", header.assetsHash},
                 {"seed", header.seed},
                 {"sets", header.sets},
                 {"save", header.save ? json(*header.save) : json(nullptr)},
                 {"preferences", header.preferences ? json(*header.preferences) : json(nullptr)}};
    Line(line.dump());
    return true;
}

// Does nothing while no file is open. dump() without an indent escapes line breaks inside strings,
// so each object takes one line, which Load relies on when it reads line by line.
void ReplayRecorder::Line(const std::string& text) {
    if (file_) {
        std::fputs(text.c_str(), file_);
        std::fputc('\n', file_);
    }
}

void ReplayRecorder::Watch(engine::App& game) {
    game_ = &game;
    // The event system appears with the first canvas: take its events from the first frame it
    // routes any (this hook runs before its own, which it adds when it is made).
    hook_ = game.AddPhaseHook(engine::FramePhase::Input, [this] {
        engine::EventSystem* events = game_->GetService<engine::EventSystem>();
        if (!events || events->observer) {
            return;
        }
        events->observer = [this](const engine::PointerEvent& e, bool synthetic) {
            json line = {{"kind", "pointer"},
                         {"frame", game_->FrameCount()},
                         {"type", TypeName(e.type)},
                         {"pointer", e.pointerId},
                         {"synthetic", synthetic}};
            if (e.type == engine::PointerEvent::Type::Scroll) {
                line["dx"] = e.scrollDelta.x;
                line["dy"] = e.scrollDelta.y;
            }
            engine::UiSystem* ui = game_->GetService<engine::UiSystem>();
            engine::GameObject* hit = ui ? ui->Raycast(e.position) : nullptr;
            engine::RectTransform* rect = hit ? hit->GetComponent<engine::RectTransform>() : nullptr;
            if (rect) {
                engine::Rect r = rect->GetScreenRect();
                line["path"] = ObjectPath(hit);
                line["u"] = r.width > 0 ? (e.position.x - r.x) / r.width : 0.5f;
                line["v"] = r.height > 0 ? (e.position.y - r.y) / r.height : 0.5f;
            } else {
                line["path"] = nullptr;
                line["u"] = e.position.x / static_cast<float>(engine::Screen::Width());
                line["v"] = e.position.y / static_cast<float>(engine::Screen::Height());
            }
            Line(line.dump());
        };
    });
    keyListener_ = engine::Input::Get().OnKeyPressed.Subscribe([this](const std::string& key) {
        Line(json({{"kind", "key"}, {"frame", game_->FrameCount()}, {"key", key}}).dump());
    });
    // Losing the window's focus pauses a battle: it changes the game like a tap does.
    focusListener_ = engine::Input::Get().OnFocusChanged.Subscribe([this](bool focused) {
        Line(json({{"kind", "focus"}, {"frame", game_->FrameCount()}, {"focused", focused}}).dump());
    });
    frameListener_ = game.OnFrameEnd.Subscribe([this] {
        auto second = static_cast<long long>(std::floor(game_->GameTime() + 1e-9));
        if (second <= lastSecond_) {
            return;
        }
        lastSecond_ = second;
        json line = {{"kind", "check"}, {"frame", game_->FrameCount()}};
        for (const auto& [name, value] : CaptureChecksum(*game_)) {
            line[name] = value;
        }
        Line(line.dump());
    });
}

// Writes the end line first, while game_ is still there to give the frame, and then detaches every
// callback that captured this. Clearing game_ makes a second call return at once.
void ReplayRecorder::Finish() {
    if (!game_) {
        return;
    }
    Line(json({{"kind", "end"}, {"frame", game_->FrameCount()}}).dump());
    // The hook goes before the observer is cleared, as the hook is what would install it again.
    game_->RemovePhaseHook(hook_);
    if (engine::EventSystem* events = game_->GetService<engine::EventSystem>()) {
        events->observer = nullptr;
    }
    if (auto* input = game_->GetService<engine::Input>()) {
        input->OnKeyPressed.Unsubscribe(keyListener_);
        input->OnFocusChanged.Unsubscribe(focusListener_);
    }
    game_->OnFrameEnd.Unsubscribe(frameListener_);
    game_ = nullptr;
    // Flushes but does not close; the destructor closes the file.
    if (file_) {
        std::fflush(file_);
    }
}

// [SECTION] replaying

ReplayPlayer::~ReplayPlayer() {
    Stop();
}

bool ReplayPlayer::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    int number = 0;
    bool ended = false;
    while (std::getline(in, text)) {
        ++number;
        if (text.empty()) {
            continue;
        }
        std::string where = path + ": line " + std::to_string(number) + ": ";
        try {
            json line = json::parse(text);
            std::string kind = line.at("kind").get<std::string>();
            if (number == 1 && kind != "header") {
                throw std::runtime_error("a recording starts with its header");
            }
            if (kind == "header") {
                header_.version = line.at("version").get<std::string>();
                header_.assetsHash = line.at("assets").get<std::string>();
                header_.seed = line.at("seed").get<std::uint64_t>();
                header_.sets = line.at("sets").get<std::vector<std::string>>();
                if (!line.at("save").is_null()) {
                    header_.save = line.at("save").get<std::string>();
                }
                if (!line.at("preferences").is_null()) {
                    header_.preferences = line.at("preferences").get<std::string>();
                }
            } else if (kind == "pointer" || kind == "key" || kind == "focus") {
                Input input;
                input.frame = line.at("frame").get<std::uint64_t>();
                if (kind == "focus") {
                    input.isFocus = true;
                    input.focused = line.at("focused").get<bool>();
                } else if (kind == "key") {
                    input.isKey = true;
                    input.key = line.at("key").get<std::string>();
                } else {
                    std::string type = line.at("type").get<std::string>();
                    input.event.type = type == "down"     ? engine::PointerEvent::Type::Down
                                       : type == "up"     ? engine::PointerEvent::Type::Up
                                       : type == "scroll" ? engine::PointerEvent::Type::Scroll
                                                          : engine::PointerEvent::Type::Move;
                    if (input.event.type == engine::PointerEvent::Type::Scroll) {
                        input.event.scrollDelta = {line.at("dx").get<float>(), line.at("dy").get<float>()};
                    }
                    input.event.pointerId = line.at("pointer").get<int>();
                    input.synthetic = line.at("synthetic").get<bool>();
                    input.path = line.at("path").is_null() ? "" : line.at("path").get<std::string>();
                    input.u = line.at("u").get<float>();
                    input.v = line.at("v").get<float>();
                }
                if (!inputs_.empty() && input.frame < inputs_.back().frame) {
                    throw std::runtime_error("the inputs go back in time (frame " +
                                             std::to_string(input.frame) + ")");
                }
                inputs_.push_back(std::move(input));
            } else if (kind == "check") {
                Check check;
                for (const auto& [name, value] : line.items()) {
                    if (name == "frame") {
                        check.frame = value.get<std::uint64_t>();
                    } else if (name != "kind") {
                        check.fields.emplace_back(name, value.get<std::string>());
                    }
                }
                checks_.push_back(std::move(check));
            } else if (kind == "end") {
                endFrame_ = line.at("frame").get<std::uint64_t>();
                ended = true;
            } else {
                throw std::runtime_error("unknown kind \"" + kind + "\"");
            }
        } catch (const std::exception& e) {
            error = where + e.what();
            return false;
        }
    }
    if (number == 0) {
        error = path + ": the recording is empty";
        return false;
    }
    if (!ended) {
        error = path + ": the recording has no end line (the game that wrote it did not finish)";
        return false;
    }
    return true;
}

void ReplayPlayer::Watch(engine::App& game) {
    game_ = &game;
    engine::Input& input = engine::Input::Get();
    // Keeps the source installed until now, so that the replacement can still call it. It may be
    // empty, in which case only the recorded inputs are fed in.
    std::function<void()> device = input.EventSource();
    // The window still runs (quit, resize, presenting), but what the player does is not part of
    // the replay.
    input.SetEventSource([this, device, &input] {
        if (device) {
            // Keys and focus changes are muted just while the device source runs and let through
            // again before Inject, which sends recorded ones by the same Input object. Pointer
            // events have no such switch here, so those the device queued are cleared afterwards.
            input.SetKeysMuted(true);
            input.SetFocusMuted(true);
            device();
            input.SetKeysMuted(false);
            input.SetFocusMuted(false);
            input.Pointers().Clear();
        }
        Inject();
    });
    frameListener_ = game.OnFrameEnd.Subscribe([this] { Compare(); });
}

// The cleared game_ marks the player as stopped, so the destructor can call this again after an
// explicit Stop.
void ReplayPlayer::Stop() {
    if (!game_) {
        return;
    }
    game_->OnFrameEnd.Unsubscribe(frameListener_);
    game_ = nullptr;
}

// Keeps only the first difference, since later ones tend to follow from it, and asks the game to
// quit. Inject and Compare both stop their loops once it is set.
void ReplayPlayer::Diverge(const std::string& what) {
    if (divergence_.empty()) {
        divergence_ = "frame " + std::to_string(game_->FrameCount()) + " (" + Number(game_->GameTime()) +
                      " s of game time): " + what;
        game_->Quit();
    }
}

void ReplayPlayer::Inject() {
    std::uint64_t frame = game_->FrameCount();
    // Takes all the inputs due on this frame in one call. An input for a later frame ends the loop
    // and waits.
    while (nextInput_ < inputs_.size() && inputs_[nextInput_].frame <= frame && !Diverged()) {
        const Input& in = inputs_[nextInput_++];
        // This happens when the run had no injection on the recorded frame, for example an input
        // of frame 120 first seen on frame 121. Playing it late would shift everything after it,
        // so it counts as a difference.
        if (in.frame < frame) {
            Diverge("the recorded input of frame " + std::to_string(in.frame) + " came too late");
            return;
        }
        ++inputsPlayed_;
        if (in.isKey) {
            engine::Input::Get().PressKey(in.key);
            continue;
        }
        if (in.isFocus) {
            engine::Input::Get().SetFocus(in.focused);
            continue;
        }
        // A copy, because the loaded event carries no position; it is worked out below for the
        // current screen.
        engine::PointerEvent e = in.event;
        if (in.path.empty()) {
            e.position = {in.u * static_cast<float>(engine::Screen::Width()),
                          in.v * static_cast<float>(engine::Screen::Height())};
        } else {
            engine::GameObject* target = FindByObjectPath(*game_, in.path);
            engine::RectTransform* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
            // An element that is gone or inactive shows that the game has taken another course, so
            // the replay stops here instead of pressing on something else.
            if (!rect || !target->ActiveInHierarchy()) {
                Diverge("the recorded " + std::string(TypeName(e.type)) + " on \"" + in.path +
                        "\" finds no such element on the screen");
                return;
            }
            // Brings the canvases up to date before the rectangle is read, so that the position
            // fits the present layout and not an earlier one.
            if (engine::UiSystem* ui = game_->GetService<engine::UiSystem>()) {
                ui->UpdateCanvases();
            }
            engine::Rect r = rect->GetScreenRect();
            e.position = {r.x + in.u * r.width, r.y + in.v * r.height};
        }
        engine::EventSystem* events = game_->GetService<engine::EventSystem>();
        // Events recorded as synthetic go back through the event system's own queue and the rest
        // through the pointer queue, so each takes the kind of route it was recorded with. Without
        // an event system, both use the pointer queue.
        if (in.synthetic && events) {
            events->QueueSynthetic(e);
        } else {
            engine::Input::Get().Pointers().Push(e);
        }
    }
}

void ReplayPlayer::Compare() {
    // After Stop there is no game, and the loop below is then not entered.
    std::uint64_t frame = game_ ? game_->FrameCount() : 0;
    while (game_ && nextCheck_ < checks_.size() && checks_[nextCheck_].frame <= frame && !Diverged()) {
        const Check& check = checks_[nextCheck_++];
        if (check.frame < frame) {
            continue; // a check of a frame this run skipped: nothing to compare with
        }
        ReplayChecksum now = CaptureChecksum(*game_);
        // Recorded fields are looked up by name, so their order does not matter. One that the
        // replay lacks is compared as "(none)" and so is reported.
        for (const auto& [name, recorded] : check.fields) {
            std::string replayed = "(none)";
            for (const auto& [otherName, value] : now) {
                if (otherName == name) {
                    replayed = value;
                }
            }
            if (replayed != recorded) {
                Diverge(name + " differs: recorded " + recorded + ", replayed " + replayed);
                return;
            }
        }
        // The first pass cannot see fields that only the replay has, such as cash when the
        // recorded run was not in a battle, so this one looks from the other side.
        for (const auto& [name, value] : now) {
            bool recorded = false;
            for (const auto& field : check.fields) {
                recorded = recorded || field.first == name;
            }
            if (!recorded) {
                Diverge(name + " differs: recorded (none), replayed " + value);
                return;
            }
        }
        // Reached only when both passes agree; checks of skipped frames are not counted.
        ++checksMatched_;
    }
}

} // namespace app
