/*
 * Builds a jointed soldier as a template, clones it into a scene and checks its bones in both
 * states. While the ragdoll is inactive the bones are carried by the unit and stay hidden from
 * queries; once active they fall, come to rest and can be found. Switching it off again must
 * freeze them where they lie. The template is filled in by the constructor before any test
 * instantiates it.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

// Differs from the layer of the unit's hit capsule, so a mask can count bones alone.
constexpr int BONE_LAYER = 3;

// A small soldier template: a root with a hit capsule, and a skeleton of pelvis, torso, head
// and two legs below it, each bone a body with a collider and a joint to its parent bone.
class RagdollTest : public ::testing::Test {
protected:
    RagdollTest() : unitTemplate("soldier") {
        GameObject& root = unitTemplate.Root();
        root.AddComponent<CapsuleCollider>().height = 1.8f;
        // Half the height, which puts the capsule's lower end at the root's origin, at the feet.
        root.GetComponent<CapsuleCollider>()->center = {0, 0.9f, 0};
        root.AddComponent<Ragdoll>();
        // Creation order matters: the tests take bones[0] as the pelvis and bones[1] as the torso.
        // The local offsets add up to a pelvis at y = 1, a torso at 1.45 and a head at 1.9. The
        // pelvis gets no joint, as the root has no body to attach to.
        GameObject& pelvis = Bone(root, "pelvis", {0, 1.0f, 0}, nullptr);
        GameObject& torso = Bone(pelvis, "torso", {0, 0.45f, 0}, &pelvis);
        Bone(torso, "head", {0, 0.45f, 0}, &torso);
        Bone(pelvis, "legL", {-0.15f, -0.5f, 0}, &pelvis);
        Bone(pelvis, "legR", {0.15f, -0.5f, 0}, &pelvis);
    }

    GameObject& Bone(GameObject& parent, const char* name, const Vector3& local, GameObject* jointTo) {
        GameObject& bone = unitTemplate.CreateChild(parent, name);
        bone.SetLayer(BONE_LAYER);
        bone.GetTransform().SetLocalPosition(local);
        auto& shape = bone.AddComponent<CapsuleCollider>();
        shape.radius = 0.12f;
        shape.height = 0.45f;
        auto& rb = bone.AddComponent<Rigidbody>();
        rb.mass = 5;
        if (jointTo) {
            auto& joint = bone.AddComponent<Joint>();
            // The parent bone must already have its Rigidbody, so bones are created from the
            // pelvis outwards.
            joint.connectedBody = jointTo->GetComponent<Rigidbody>();
            // Puts the joint at the end facing the parent, just inside half the height of 0.45:
            // the lower end for torso and head, the upper end for the legs. The torso's anchor is
            // then at y = 1.45 - 0.22 = 1.23.
            joint.anchor = {0, local.y > 0 ? -0.22f : 0.22f, 0};
        }
        return bone;
    }

    void SetUp() override {
        GameObject& ground = app.CreateGameObject("ground");
        ground.AddComponent<GroundCollider>();
    }

    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            app.Step();
        }
    }

    // Declared before app, so the template outlives the App that holds its clones.
    ObjectTemplate unitTemplate;
    App app;
};

TEST_F(RagdollTest, LivingUnitsBonesFollowTheBodyAndNoQueryFindsThem) {
    GameObject& unit = app.Instantiate(unitTemplate.Root(), {0, 0, 0}, Quaternions::Identity);
    Ragdoll* ragdoll = unit.GetComponent<Ragdoll>();
    ASSERT_EQ(ragdoll->bones.size(), 5u);
    EXPECT_FALSE(ragdoll->IsRagdollActive());
    for (int i = 0; i < 60; ++i) {
        unit.GetTransform().Translate({0.05f, 0, 0});
        app.Step();
    }
    Transform* head = unit.GetTransform().Find("pelvis/torso/head");
    EXPECT_NEAR(head->GetPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(head->GetPosition().y, 1.9f, 1e-4f) << "kinematic bones neither fall nor drift";
    EXPECT_TRUE(Physics::OverlapSphere(head->GetPosition(), 1, Layers::MaskOf(BONE_LAYER)).empty());
    EXPECT_EQ(Physics::OverlapSphere(head->GetPosition(), 1).size(), 1u) << "only the unit's own hit capsule";
}

TEST_F(RagdollTest, ActivatedRagdollFallsAndRestsOnTheGroundThenCanBeRevived) {
    GameObject& unit = app.Instantiate(unitTemplate.Root(), {2, 0, 0}, Quaternions::Identity);
    GameObject& bystander = app.Instantiate(unitTemplate.Root(), {-2, 0, 0}, Quaternions::Identity);
    app.Step();
    Ragdoll& ragdoll = *unit.GetComponent<Ragdoll>();
    ragdoll.SetRagdollActive(true);
    // Left on, the upright capsule would still surround the falling bones.
    unit.GetComponent<CapsuleCollider>()->SetEnabled(false);
    // With a mass of 5, this impulse alone gives the torso 1.6 units per second sideways.
    ragdoll.bones[1]->AddImpulse({8, 0, 0}); // the torso takes the killing blow
    Run(4);

    for (auto& bone : ragdoll.bones) {
        Vector3 p = bone->GetTransform().GetPosition();
        // A bone lying flat has its centre near its radius of 0.12; the upper bound leaves room
        // for one resting on another.
        EXPECT_GT(p.y, 0.05f) << bone->GetGameObject().GetName() << " sank into the ground";
        EXPECT_LT(p.y, 0.4f) << bone->GetGameObject().GetName() << " is not lying down";
        EXPECT_LT(glm::length(bone->GetVelocity()), 0.1f)
            << bone->GetGameObject().GetName() << " is not at rest";
    }
    Vector3 pelvis = ragdoll.bones[0]->GetTransform().GetPosition();
    Vector3 head = unit.GetTransform().Find("pelvis/torso/head")->GetPosition();
    // Standing, the two are 0.9 apart, so the joints may stretch by 0.2 at most.
    EXPECT_LT(Distance(pelvis, head), 1.1f) << "the joints hold the body together";
    EXPECT_EQ(Physics::OverlapSphere(pelvis, 1.5f, Layers::MaskOf(BONE_LAYER)).size(), 5u);

    Ragdoll& other = *bystander.GetComponent<Ragdoll>();
    EXPECT_FALSE(other.IsRagdollActive()) << "a clone's ragdoll drives only its own bones";
    EXPECT_NEAR(bystander.GetTransform().Find("pelvis/torso/head")->GetPosition().y, 1.9f, 1e-4f);

    ragdoll.SetRagdollActive(false);
    Vector3 before = ragdoll.bones[0]->GetTransform().GetPosition();
    Run(1);
    EXPECT_EQ(ragdoll.bones[0]->GetTransform().GetPosition(), before);
    // The same query found all five bones while the ragdoll was active, so this shows that
    // switching it off hides them again.
    EXPECT_TRUE(Physics::OverlapSphere(pelvis, 1.5f, Layers::MaskOf(BONE_LAYER)).empty());
}

} // namespace
