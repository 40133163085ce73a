#pragma once
// Position, rotation and scale in a parent/child hierarchy. Every game object has exactly one,
// created with it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform : public Component {
    LF_COMPONENT(Transform)
public:
    Transform() { isTransform_ = true; }
    // A copied transform keeps its local values and has no parent or children.
    Transform(const Transform& other);

    Vector3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        Touch();
    }
    Quaternion GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = glm::normalize(q);
        Touch();
    }
    Vector3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        Touch();
    }
    Vector3 GetLocalEulerAngles() const { return Quaternions::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternions::Euler(degrees)); }

    Vector3 GetPosition() const;
    void SetPosition(const Vector3& p);
    Quaternion GetRotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 GetEulerAngles() const { return Quaternions::EulerAngles(GetRotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternions::Euler(degrees)); }
    // The product of the scales up the hierarchy (exact without rotated, non-uniform parents).
    Vector3 GetLossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 Forward() const { return GetRotation() * Vectors::Forward; }
    Vector3 Right() const { return GetRotation() * Vectors::Right; }
    Vector3 Up() const { return GetRotation() * Vectors::Up; }
    void SetForward(const Vector3& forward) { SetRotation(Quaternions::LookRotation(forward, Vectors::Up)); }

    // Turns +z toward the point, keeping +y as close to `up` as possible.
    void LookAt(const Vector3& worldPoint, const Vector3& up = Vectors::Up);
    void LookAt(const Transform& target, const Vector3& up = Vectors::Up) {
        LookAt(target.GetPosition(), up);
    }
    void Translate(const Vector3& worldDelta) { SetPosition(GetPosition() + worldDelta); }
    void Rotate(const Vector3& eulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternions::Euler(eulerDegrees));
    }

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const {
        return glm::inverse(GetRotation()) * world;
    }

    Transform* GetParent() const { return parent_; }
    // With `worldPositionStays` the object keeps where it is in the world; otherwise it keeps
    // its local values under the new parent. A parent inside its own subtree is refused.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& GetRoot();
    int GetChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;
    // A child by name, or a path of names separated by '/'; null when absent.
    Transform* Find(std::string_view path) const;

    // Change stamps, for services that mirror poses (physics) and must notice moved objects
    // without recomputing every world matrix. Every change of local values or of the parent
    // takes a new, larger stamp from one process-wide counter, so a world pose is unchanged
    // exactly while HierarchyChangeStamp() (the largest stamp up the parent chain) is.
    std::uint64_t ChangeStamp() const { return changeStamp_; }
    std::uint64_t HierarchyChangeStamp() const;
    static std::uint64_t LatestChangeStamp() { return latestChangeStamp_; }
    // The latest stamp of a change that moved a watched transform (one that a service mirrors,
    // or an ancestor of one). A service that watches its transforms can skip looking at them
    // all while this is unchanged, however much else moved (bullets, particles, UI).
    static std::uint64_t LatestWatchedChangeStamp() { return latestWatchedChangeStamp_; }
    // Counts a watcher of this transform's pose in (delta 1) or out (delta -1).
    void AddPoseWatchers(int delta);

private:
    friend class App;
    friend class GameObject;
    void DetachFromParent();
    void Touch() {
        changeStamp_ = ++latestChangeStamp_;
        if (poseWatchers_ > 0) {
            latestWatchedChangeStamp_ = changeStamp_;
        }
    }

    static inline std::uint64_t latestChangeStamp_ = 0;
    static inline std::uint64_t latestWatchedChangeStamp_ = 0;
    std::uint64_t changeStamp_ = 0;
    int poseWatchers_ = 0; // watchers of this transform and of every transform below it

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

} // namespace engine
