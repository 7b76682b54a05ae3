#pragma once
// Position, rotation and scale relative to the parent, and the hierarchy itself (children in
// sibling order). World values are computed from the chain of parents on demand.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
    GS_COMPONENT(Transform)
public:
    // Local space.
    const Vector3& localPosition() const { return mLocalPosition; }
    void SetLocalPosition(const Vector3& p) {
        if (p == mLocalPosition) return;
        mLocalPosition = p;
        WorldChanged();
        NoteChange();
        PlacementChanged(false);
    }
    const Quaternion& localRotation() const { return mLocalRotation; }
    void SetLocalRotation(const Quaternion& q) {
        mLocalRotation = glm::normalize(q);
        WorldChanged();
        NoteChange();
        PlacementChanged(false);  // an interface element turns with it
    }
    Vector3 localEulerAngles() const { return math::EulerAngles(mLocalRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        mLocalRotation = math::Euler(degrees);
        WorldChanged();
        NoteChange();
        PlacementChanged(false);  // an interface element turns with it
    }
    const Vector3& localScale() const { return mLocalScale; }
    void SetLocalScale(const Vector3& s) {
        if (s == mLocalScale) return;
        mLocalScale = s;
        WorldChanged();
        NoteChange();
        PlacementChanged(true);
    }

    // World space.
    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(math::Euler(degrees)); }
    Vector3 lossyScale() const;
    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 forward() const { return rotation() * math::Forward(); }
    Vector3 right() const { return rotation() * math::Right(); }
    Vector3 up() const { return rotation() * math::Up(); }
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::Up());
    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vector3& localEulerDegrees) {
        mLocalRotation = glm::normalize(mLocalRotation * math::Euler(localEulerDegrees));
        WorldChanged();
        NoteChange();
        PlacementChanged(false);  // an interface element turns with it
    }

    // Hierarchy.
    Transform* parent() const { return mParent; }
    /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(mChildren.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return mChildren; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;
    /// Finds a descendant by a "/"-separated path of child names ("a/b/c"), inactive ones
    /// included; null when any step is missing.
    Transform* Find(std::string_view path) const;

    /// A counter that grows with every change of any transform: caches of world placements
    /// compare it to know whether they are still good.
    static uint64_t changeStamp() { return sChangeStamp; }
    /// Marks this transform changed (its own setters do; so do components whose world shape
    /// depends on more than the transform, when those settings change).
    void NoteChange() {
        mChangedAt = ++sChangeStamp;
        if (mWatchedBelow) TellWatchers();
    }

    /// Placement watches: whoever keeps something placed by a transform (a physics body) puts
    /// a watch on it and hears, through the hook, of every change that moves it — its own, or
    /// one above it — instead of checking every transform it keeps for a change.
    using MovedHook = void (*)(const Transform* moved);
    static void SetMovedHook(MovedHook hook) { sMovedHook = hook; }
    void AddWatch();
    void RemoveWatch();
    /// Whether this transform or one of its parents changed after the stamp was read.
    bool ChangedSince(uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->mParent)
            if (t->mChangedAt > stamp) return true;
        return false;
    }

private:
    friend class GameObject;
    friend class SceneManager;
    void DetachFromParent();
    /// Tells the interface walk when this object is one of its elements; a scale also counts
    /// for a plain object under an element (it scales what is inside it).
    void PlacementChanged(bool scale) const;
    /// Drops the world values kept for this transform and everything under it.
    void WorldChanged();
    /// Calls the hook for every watched transform here and below.
    void TellWatchers() const;
    /// Adds n watches (or takes them away) from the counts of every transform above this one.
    void CountWatchesAbove(int n) const;

    Vector3 mLocalPosition{0, 0, 0};
    Quaternion mLocalRotation{1, 0, 0, 0};
    Vector3 mLocalScale{1, 1, 1};
    Transform* mParent = nullptr;
    // World values, computed on demand and kept until a local value or a parent above changes.
    // A transform whose world values are dropped has all of its descendants' dropped too.
    mutable Matrix4 mWorldMatrix{1.f};
    // Its inverse, kept only while the world matrix is: every placement of a child in world
    // terms (a walker's step) goes through it.
    mutable Matrix4 mWorldInverse{1.f};
    mutable Quaternion mWorldRotation{1, 0, 0, 0};
    mutable bool mWorldMatrixKept = false;
    mutable bool mWorldInverseKept = false;
    mutable bool mWorldRotationKept = false;
    uint64_t mChangedAt = 0;
    static inline uint64_t sChangeStamp = 0;
    // Watches on this transform, and on it and everything under it: a change walks down only
    // into subtrees that hold one.
    uint32_t mWatches = 0;
    uint32_t mWatchedBelow = 0;
    static inline MovedHook sMovedHook = nullptr;
    std::vector<Transform*> mChildren;
};

}  // namespace engine
