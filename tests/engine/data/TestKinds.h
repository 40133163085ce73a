#pragma once
// Tiny asset and component kinds that exercise the data layer; the game's own kinds live with
// the game. Their registration table is RegisterTestKinds (TestKinds.cpp).

#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataAsset.h"
#include "engine/data/ObjectReader.h"

namespace datatest {

using namespace engine;

enum class Rank { Private, Sergeant, Captain };
LF_ENUM_NAMES(Rank, {Rank::Private, "Private"}, {Rank::Sergeant, "Sergeant"}, {Rank::Captain, "Captain"})

struct LevelStats {
    int attack = 0;
    float speed = 1;
    void Read(ObjectReader& r) {
        r.Required("attack", attack);
        r.Optional("speed", speed, 1.0f);
    }
};

class WeaponData : public DataAsset {
public:
    float damage = 0;
    void Read(ObjectReader& r) override { r.Required("damage", damage); }
};

class SoldierData : public DataAsset {
public:
    int health = 0;
    float speed = 0;
    std::string title;
    Rank rank = Rank::Private;
    std::vector<LevelStats> levels;
    Vector3 offset{0, 0, 0};
    Color tint;
    std::vector<std::string> tags;
    const WeaponData* weapon = nullptr;
    std::vector<const SoldierData*> allies;
    const ObjectTemplate* view = nullptr;

    void Read(ObjectReader& r) override {
        r.Required("health", health);
        r.Optional("speed", speed, 3.5f);
        r.Optional("title", title, "soldier");
        r.Optional("rank", rank);
        r.Required("levels", levels);
        r.Optional("offset", offset);
        r.Optional("tint", tint);
        r.Optional("tags", tags);
        r.Optional("weapon", weapon);
        r.Optional("allies", allies);
        r.Optional("view", view);
    }
    void Validate(Validator& v) const override {
        if (levels.empty()) {
            v.Error("levels", "needs at least one level");
        }
    }
};

// A polymorphic family: one base, kinds told apart by "type".
class CardData : public DataAsset {
public:
    int price = 0;
    void Read(ObjectReader& r) override { r.Required("price", price); }
};
class AttackCardData : public CardData {
public:
    float bonus = 0;
    void Read(ObjectReader& r) override {
        CardData::Read(r);
        r.Required("bonus", bonus);
    }
};
class SpawnCardData : public CardData {
public:
    const SoldierData* soldier = nullptr;
    int count = 1;
    void Read(ObjectReader& r) override {
        CardData::Read(r);
        r.Required("soldier", soldier);
        r.Optional("count", count);
    }
};

// A nested record of component fields, registered with its own fields.
struct Hitbox {
    float radius = 0;
    Vector3 center{0, 0, 0};
};

class Holder : public Component {
    LF_COMPONENT(Holder)
public:
    int value = 0;
    double weight = 0;
    bool flag = false;
    std::string label;
    Rank rank = Rank::Private;
    Vector2 size{0, 0};
    Color tint;
    Quaternion facing = Quaternions::Identity;
    Ref<GameObject> inner;
    Ref<Transform> chest;
    Ref<Holder> peer;
    std::vector<Ref<Holder>> list;
    std::vector<int> numbers;
    Hitbox hitbox;
    std::vector<Hitbox> extraHitboxes;
    const SoldierData* soldier = nullptr;
    const ObjectTemplate* projectile = nullptr;

    // What Awake saw: objects built together all exist before the first wakes.
    int awakeCount = 0;
    bool peerExistedAtAwake = false;
    void Awake() override {
        ++awakeCount;
        peerExistedAtAwake = static_cast<bool>(peer);
    }
};

class Spinner : public Component {
    LF_COMPONENT(Spinner)
public:
    float speed = 0; // degrees per second; must not be negative
};

// A kind that takes over its base kind's fields.
class FastSpinner : public Spinner {
    LF_COMPONENT(FastSpinner)
public:
    float boost = 2;
};

void RegisterTestKinds(AssetRegistry& assets, ComponentRegistry& components);

// tests/data/engine/<relative>
std::string Fixture(const std::string& relative);

} // namespace datatest
