#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Transform::Transform(const Transform& other)
    : Component(other), localPosition_(other.localPosition_), localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
    isTransform_ = true;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    // Applied right to left: scale, rotate, translate. With scale 2, position (5,0,0) and no
    // rotation, the point (1,0,0) lands at (7,0,0).
    Matrix4 local = glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.0f), localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::GetPosition() const {
    if (!parent_) {
        return localPosition_;
    }
    // The transform's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return Vector3(parent_->LocalToWorldMatrix() * Vector4(localPosition_, 1.0f));
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? Vector3(parent_->WorldToLocalMatrix() * Vector4(p, 1.0f)) : p;
    Touch();
}

Quaternion Transform::GetRotation() const {
    return parent_ ? glm::normalize(parent_->GetRotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left; normalizing
    // keeps rounding errors from building up.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->GetRotation()) * q) : glm::normalize(q);
    Touch();
}

std::uint64_t Transform::HierarchyChangeStamp() const {
    std::uint64_t stamp = changeStamp_;
    for (const Transform* t = parent_; t; t = t->parent_) {
        stamp = t->changeStamp_ > stamp ? t->changeStamp_ : stamp;
    }
    return stamp;
}

Vector3 Transform::GetLossyScale() const {
    return parent_ ? parent_->GetLossyScale() * localScale_ : localScale_;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    Vector3 dir = worldPoint - GetPosition();
    if (glm::length(dir) < 1e-6f) {
        return;
    }
    SetRotation(Quaternions::LookRotation(dir, up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as its own child; SetParent relies on that to refuse
    // a transform as its own parent.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::AddPoseWatchers(int delta) {
    for (Transform* t = this; t; t = t->parent_) {
        t->poseWatchers_ += delta;
    }
}

void Transform::DetachFromParent() {
    if (parent_) {
        // The old ancestors counted this subtree's watchers, so these are taken out while parent_
        // still leads there: 2 watchers here turn a parent's 3 into 1.
        if (poseWatchers_ != 0) {
            parent_->AddPoseWatchers(-poseWatchers_);
        }
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    }
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return true;
    }
    if (parent && parent->IsChildOf(*this)) {
        return false;
    }
    GameObject& self = GetGameObject();
    if (parent && parent->GetGameObject().GetTemplate() != self.GetTemplate()) {
        return false; // template trees and the live world never mix
    }
    int oldScene = self.GetSceneHandle();
    // World values depend on the old parent, so they must be read before detaching.
    Vector3 worldPos = GetPosition();
    Quaternion worldRot = GetRotation();
    Vector3 worldScale = GetLossyScale();
    DetachFromParent();
    parent_ = parent;
    // A fresh stamp is larger than any in the new chain; without it, a move between parents could
    // leave HierarchyChangeStamp unchanged.
    Touch();
    if (parent) {
        parent->children_.push_back(this);
        if (poseWatchers_ != 0) {
            parent->AddPoseWatchers(poseWatchers_);
        }
    } else {
        self.scene_ = oldScene; // a new root stays in the scene it was in
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Local scale is world over parent: 6 under a parent of 3 gives 2. An axis where the
        // parent's scale is 0 keeps the world value instead of dividing by zero.
        Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3{1, 1, 1};
        localScale_ = Vector3{parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z};
    }
    self.RefreshActiveInHierarchy(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
    return true;
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_) {
        t = t->parent_;
    }
    return *t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        return 0;
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Counted after the removal: of three siblings two remain, so index 5 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) {
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

// Goes down one name per level and takes the first match without backtracking: with two children
// named Arm, Arm/Hand looks only in the first. An empty path gives this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->GetGameObject().GetName() == part) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

} // namespace engine
