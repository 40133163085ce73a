/*
 * Describes the test data types to the registries, so that fixture files can name them and their
 * fields, and locates those files. The strings given here are the names used in the JSON and in
 * the expected error messages, so changing one affects both.
 */
#include "tests/engine/data/TestKinds.h"

namespace datatest {

void RegisterTestKinds(AssetRegistry& assets, ComponentRegistry& components) {
    assets.Register<WeaponData>("WeaponData");
    assets.Register<SoldierData>("SoldierData");
    assets.Register<AttackCardData>("AttackCardData");
    assets.Register<SpawnCardData>("SpawnCardData");

    components.RegisterRecord<Hitbox>("Hitbox")
        .Required("radius", &Hitbox::radius)
        .Field("center", &Hitbox::center);
    // Leaving out "value" is an error, while the other fields may be absent.
    components.Register<Holder>("Holder")
        .Required("value", &Holder::value)
        .Field("weight", &Holder::weight)
        .Field("flag", &Holder::flag)
        .Field("label", &Holder::label)
        .Field("rank", &Holder::rank)
        .Field("size", &Holder::size)
        .Field("tint", &Holder::tint)
        .Field("facing", &Holder::facing)
        .Field("inner", &Holder::inner)
        .Field("chest", &Holder::chest)
        .Field("peer", &Holder::peer)
        .Field("list", &Holder::list)
        .Field("numbers", &Holder::numbers)
        .Field("hitbox", &Holder::hitbox)
        .Field("extraHitboxes", &Holder::extraHitboxes)
        .Field("soldier", &Holder::soldier)
        .Field("projectile", &Holder::projectile);
    // The check runs once the fields are read, and reports its error under the field "speed".
    components.Register<Spinner>("Spinner")
        .Required("speed", &Spinner::speed)
        .AfterLoad([](Spinner& s, Validator& v) {
            if (s.speed < 0) {
                v.Error("speed", "must not be negative");
            }
        });
    // Extending Spinner brings in its "speed" field, so just "boost" is added here.
    components.Register<FastSpinner>("FastSpinner").Extends<Spinner>().Field("boost", &FastSpinner::boost);
}

std::string Fixture(const std::string& relative) {
    return std::string(LF_SOURCE_DIR) + "/tests/data/engine/" + relative;
}

} // namespace datatest
