/*
 * Tests templates and scenes that are written as JSON documents. Loading the database turns
 * template documents into object trees that do not run, and keeps scene documents until they are
 * registered with the App's scene manager, which builds live objects from them on each load.
 * References are written as paths between objects or as asset ids, and the tests follow them to
 * the exact object, component or asset. The remaining tests load faulty documents and compare the
 * reported errors, which name the file, the object and the field.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/AssetDatabase.h"
#include "tests/engine/data/TestKinds.h"

using namespace engine;
using namespace datatest;

namespace {

// The registries are declared before the database because it is constructed with them. The
// constructor adds the test kinds before any document is read, since a component kind that is not
// registered is reported as an error.
class DocumentTest : public ::testing::Test {
protected:
    DocumentTest() { RegisterTestKinds(assetKinds, componentKinds); }

    // A failed ASSERT leaves just this helper, not the test that called it; the failure is
    // recorded and the test goes on to its own checks.
    void LoadGood() {
        auto errors = db.Load(AssetFolders::Under(Fixture("good")));
        ASSERT_TRUE(errors.empty()) << ToString(errors);
    }
    // Takes a path of object names separated by slashes, relative to the given root and without
    // the root's own name. The result is null when nothing matches.
    static Transform* Find(GameObject& root, const char* path) { return root.GetTransform().Find(path); }

    App app;
    AssetRegistry assetKinds;
    ComponentRegistry componentKinds;
    AssetDatabase db{assetKinds, componentKinds};
};

TEST_F(DocumentTest, TemplateKeepsItsAuthoredObjectsAndFields) {
    LoadGood();
    const ObjectTemplate* unit = db.GetTemplate("unit");
    ASSERT_NE(unit, nullptr);
    GameObject& root = unit->Root();
    EXPECT_EQ(root.GetName(), "unit") << "the root is named after the id unless it has a name";
    EXPECT_EQ(db.GetTemplate("bullet")->Root().GetName(), "Bullet");
    EXPECT_EQ(root.GetLayer(), 3);
    EXPECT_EQ(root.GetTag(), "Unit");

    Transform* body = Find(root, "Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetLocalPosition(), (Vector3{0, 1, 0}));
    EXPECT_NEAR(body->GetLocalEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(body->GetLocalScale(), (Vector3{2, 2, 2}));

    Holder* h = root.GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->value, 7);
    EXPECT_DOUBLE_EQ(h->weight, 2.5);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->label, "root");
    EXPECT_EQ(h->rank, Rank::Captain);
    EXPECT_EQ(h->size, (Vector2{2, 3}));
    EXPECT_EQ(h->tint, (Color{1, 0, 0, 0.5f}));
    // Rotations are compared by the angle between them, since one rotation can be written as two
    // quaternions of opposite sign and rounding may alter the components.
    EXPECT_NEAR(Quaternions::Angle(h->facing, Quaternions::Euler(0, 90, 0)), 0, 1e-3);
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(h->hitbox.radius, 0.5f);
    ASSERT_EQ(h->extraHitboxes.size(), 1u);
    EXPECT_EQ(h->extraHitboxes[0].center, (Vector3{0, 1, 0}));
    EXPECT_EQ(h->soldier, db.Get<SoldierData>("rifleman"));
    // A template can refer to another template; the field then holds the address of the shared
    // template, not a copy of its objects.
    EXPECT_EQ(h->projectile, db.GetTemplate("bullet"));

    GameObject& chest = Find(root, "Body/Chest")->GetGameObject();
    // These three references lead to the same object but yield its GameObject, its Transform and
    // its Holder. The type of the field decides which part is taken.
    EXPECT_EQ(h->inner.Get(), &chest);
    EXPECT_EQ(h->chest.Get(), &chest.GetTransform());
    EXPECT_EQ(h->peer.Get(), chest.GetComponent<Holder>());
    ASSERT_EQ(h->list.size(), 2u);
    EXPECT_EQ(h->list[1].Get(), h) << "\".\" is the template's root";
    // The child points back at the root, so the references form a cycle that has to resolve in
    // both directions.
    EXPECT_EQ(chest.GetComponent<Holder>()->peer.Get(), h);

    GameObject& rotor = Find(root, "Body/Rotor")->GetGameObject();
    // The object is switched off here, while its component is disabled separately below; Find
    // reaches it all the same.
    EXPECT_FALSE(rotor.ActiveSelf());
    FastSpinner* spinner = rotor.GetComponent<FastSpinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 90) << "a field taken over from the base kind";
    EXPECT_FLOAT_EQ(spinner->boost, 2);
    EXPECT_FALSE(spinner->IsEnabled());
    EXPECT_EQ(h->awakeCount, 0) << "template objects never run";
}

TEST_F(DocumentTest, CloneOfATemplatePointsInsideTheClone) {
    LoadGood();
    const GameObject& original = db.GetTemplate("unit")->Root();
    // Two clones of one template, the first with a position and rotation and the second without,
    // so the checks below cover both overloads.
    GameObject& a = app.Instantiate(original, Vector3{1, 0, 0}, Quaternions::Identity);
    GameObject& b = app.Instantiate(original);

    for (GameObject* clone : {&a, &b}) {
        Holder* h = clone->GetComponent<Holder>();
        ASSERT_NE(h, nullptr);
        GameObject& chest = Find(*clone, "Body/Chest")->GetGameObject();
        // The expected targets are looked up inside the clone being checked. A reference still
        // pointing into the template, or into the other clone, would fail here.
        EXPECT_EQ(h->inner.Get(), &chest);
        EXPECT_EQ(h->chest.Get(), &chest.GetTransform());
        EXPECT_EQ(h->peer.Get(), chest.GetComponent<Holder>());
        EXPECT_EQ(h->list[0].Get(), chest.GetComponent<Holder>());
        EXPECT_EQ(h->list[1].Get(), h);
        EXPECT_EQ(chest.GetComponent<Holder>()->peer.Get(), h);
        EXPECT_EQ(h->soldier, db.Get<SoldierData>("rifleman")) << "assets are shared, not cloned";
        // The template's own counter stays at 0, so a value of 1 means that the clone was woken
        // exactly once.
        EXPECT_EQ(h->awakeCount, 1);
        EXPECT_TRUE(h->peerExistedAtAwake);
        EXPECT_EQ(clone->GetLayer(), 3);
    }
    EXPECT_NE(a.GetComponent<Holder>()->peer.Get(), b.GetComponent<Holder>()->peer.Get());
}

TEST_F(DocumentTest, ScenesRegisterWithTheirIndexAndBuildLiveObjects) {
    LoadGood();
    ASSERT_EQ(db.SceneDocuments().size(), 2u);
    // Loading the database does not make its scenes known to the App; they must be registered
    // before they can be loaded by index or name.
    db.RegisterScenes(app.Scenes());
    EXPECT_EQ(app.Scenes().NameOf(0), "Startup");
    EXPECT_EQ(app.Scenes().BuildIndexOf("Menu"), 1);

    // The start-up scene is loaded at once to give the next load something to replace. The second
    // request is queued and carried out by Step.
    app.Scenes().LoadSceneNow(0);
    app.Scenes().LoadScene("Menu");
    app.Step();
    EXPECT_EQ(app.Scenes().GetActiveScene().name, "Menu");
    EXPECT_EQ(app.FindGameObject("Root"), nullptr) << "the start-up scene was replaced";

    GameObject* manager = app.FindGameObject("Manager");
    GameObject* canvas = app.FindGameObject("Canvas");
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(manager->IsLive());
    EXPECT_EQ(canvas->GetTransform().GetPosition(), (Vector3{1, 2, 3}));
    Holder* managerHolder = manager->GetComponent<Holder>();
    Holder* button = Find(*canvas, "Button")->GetGameObject().GetComponent<Holder>();
    ASSERT_NE(button, nullptr);
    // Manager and Canvas are separate top-level objects, so this reference crosses from one object
    // tree to another, which a scene allows.
    EXPECT_EQ(managerHolder->peer.Get(), button) << "a path from the scene's top-level objects";
    EXPECT_EQ(button->peer.Get(), managerHolder);
    EXPECT_EQ(button->chest.Get(), &canvas->GetTransform());
    EXPECT_EQ(managerHolder->soldier, db.Get<SoldierData>("shield"));
    // Objects in a scene can hold templates too, and get the one that the database owns.
    EXPECT_EQ(managerHolder->projectile, db.GetTemplate("unit"));
    EXPECT_TRUE(managerHolder->peerExistedAtAwake)
        << "every object of the scene exists before the first wakes";
    EXPECT_TRUE(button->peerExistedAtAwake);
    Holder* hidden = Find(*canvas, "Hidden")->GetGameObject().GetComponent<Holder>();
    EXPECT_EQ(hidden->awakeCount, 0) << "an inactive object does not wake";

    // Loading again builds fresh objects from the same document.
    app.Scenes().LoadScene(1);
    app.Step();
    // The objects are looked up by name again, because the earlier pointers belong to the scene
    // that was just replaced.
    GameObject* again = app.FindGameObject("Manager");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->GetComponent<Holder>(), managerHolder);
    // The new manager must point at the new button, which shows that the references are resolved
    // afresh for each load.
    EXPECT_EQ(again->GetComponent<Holder>()->peer.Get(),
              Find(*app.FindGameObject("Canvas"), "Button")->GetGameObject().GetComponent<Holder>());
}

TEST_F(DocumentTest, DocumentErrorsNameFileObjectAndField) {
    AssetFolders folders = AssetFolders::Under(Fixture("badtemplates"));
    // Clearing the path leaves scenes out of this load, so their errors cannot mix with those of
    // the templates.
    folders.scenes.clear();
    std::vector<std::string> errors;
    for (const DataError& e : db.Load(folders)) {
        errors.push_back(e.ToString());
    }
    const std::string file = Fixture("badtemplates/templates/broken.json");
    // Objects are named by their path from the root, such as "Unit/Typo", and indices count from
    // 0. For the reference "Body/Missing" the message names "Body", the first step that could not
    // be found. The rule against a negative speed is the check that RegisterTestKinds attaches to
    // Spinner.
    const std::string expected[] = {
        ": object \"Unit\" component \"Holder\": field \"value\": missing (this field is required)",
        ": object \"Unit\": field \"postion\": unknown field (known fields: id, name, active, layer, tag, "
        "position, "
        "rotation, scale, components, children)",
        ": object \"Unit/Typo\" component \"Holder\": field \"valeu\": unknown field",
        ": object \"Unit/Lost\" component \"Holder\": field \"peer\": the reference \"Body/Missing\" does "
        "not "
        "resolve: no object at \"Body\"",
        ": object \"Unit/Bare\" component \"Holder\": field \"peer\": the object \"Arm\" has no Holder "
        "component",
        ": object \"Unit/Spin\" component \"Spinner\": field \"speed\": must not be negative",
        ": object \"Unit/Odd\": field \"components[0]\": unknown component kind \"Wobble\"",
        ": object \"Unit/Odd\": field \"components[1]\": the Transform is written as the object's position, "
        "rotation "
        "and scale, not as a component",
        ": object \"Unit/Wrong\" component \"Holder\": field \"value\": expected an integer, got \"x\"",
        ": object \"Unit/Wrong\" component \"Holder\": field \"soldier\": no data asset has the id "
        "\"nobody\"",
        ": object \"Unit/Wrong\" component \"Holder\": field \"projectile\": no template has the id "
        "\"nothing\"",
        ": object \"Unit/Record\" component \"Holder\": field \"extraHitboxes[1].radius\": missing (this "
        "field is "
        "required)",
    };
    for (const std::string& e : expected) {
        // Calling rfind with position 0 tests for a prefix. An expected text may therefore stop
        // early, as the one for "valeu" does without a list of known fields.
        bool found = std::any_of(errors.begin(), errors.end(),
                                 [&](const std::string& s) { return s.rfind(file + e, 0) == 0; });
        EXPECT_TRUE(found) << "missing: " << file << e << "\ngot:\n" << ::testing::PrintToString(errors);
    }
    // Prefixes alone would let extra messages pass; the count rules them out.
    EXPECT_EQ(errors.size(), std::size(expected)) << ::testing::PrintToString(errors);
}

TEST_F(DocumentTest, SceneErrorsAreFoundAtLoadTime) {
    AssetFolders folders;
    folders.scenes = Fixture("badscenes/scenes");
    // Neither registering nor loading a scene is needed for these errors: reading the documents is
    // enough to find them.
    auto errors = db.Load(folders);
    ASSERT_EQ(errors.size(), 2u) << ToString(errors);
    // In a template "." stands for the root object, but a scene may have several top-level
    // objects, so the same text has no target there.
    EXPECT_EQ(errors[0].ToString(),
              Fixture("badscenes/scenes/a.json") +
                  ": object \"X\" component \"Holder\": field \"peer\": the reference \".\" "
                  "does not resolve: \".\" names the root of a template, and a scene has none");
    // The clash is reported against the second file that uses the index, and the message names
    // both.
    EXPECT_EQ(errors[1].ToString(),
              Fixture("badscenes/scenes/b.json") +
                  ": scene \"B\": field \"buildIndex\": build index 0 is used twice: in " +
                  Fixture("badscenes/scenes/a.json") + " and in " + Fixture("badscenes/scenes/b.json"));
}

} // namespace
