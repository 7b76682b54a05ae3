/*
 * Computes world placement on demand by walking up the parents, keeps the results, and drops them
 * downward through the children when a local value or a parent changes. Setters taking world
 * values convert them into the parent's space first. A change drops the kept values before
 * NoteChange raises the stamp and calls the watchers' hook, so a hook that reads the placement
 * gets fresh values. Re-parenting also moves the watch counts, updates the roots list and passes
 * on a change of active state.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/InterfaceChanges.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace engine {

// A point is scaled, then rotated, then translated, and only then taken through the parent's
// matrix. The recursion fills every parent's matrix before this one, which WorldChanged relies on.
Matrix4 Transform::localToWorldMatrix() const {
    if (!mWorldMatrixKept) {
        Matrix4 local = glm::translate(Matrix4(1.f), mLocalPosition) *
                        glm::mat4_cast(mLocalRotation) * glm::scale(Matrix4(1.f), mLocalScale);
        mWorldMatrix = mParent ? mParent->localToWorldMatrix() * local : local;
        mWorldMatrixKept = true;
    }
    return mWorldMatrix;
}

Matrix4 Transform::worldToLocalMatrix() const {
    if (!mWorldInverseKept || !mWorldMatrixKept) {
        mWorldInverse = glm::inverse(localToWorldMatrix());
        mWorldInverseKept = true;
    }
    return mWorldInverse;
}

// A kept matrix or rotation implies the same value is kept in every parent, since computing it
// fills theirs first. So when neither is kept here, the subtree can be skipped.
void Transform::WorldChanged() {
    if (!mWorldMatrixKept && !mWorldRotationKept) return;  // nothing under it is kept either
    mWorldMatrixKept = mWorldRotationKept = mWorldInverseKept = false;
    for (Transform* child : mChildren) child->WorldChanged();
}

// Needs only the parent's matrix, so moving this transform repeatedly doesn't force its own matrix
// to be rebuilt.
Vector3 Transform::position() const {
    return mParent ? Vector3(mParent->localToWorldMatrix() * Vector4(mLocalPosition, 1.f))
                   : mLocalPosition;
}

void Transform::SetPosition(const Vector3& world) {
    SetLocalPosition(mParent ? Vector3(mParent->worldToLocalMatrix() * Vector4(world, 1.f))
                             : world);
}

// Without scale the loop looks at this object alone; with it, the walk climbs to the nearest
// interface element.
void Transform::PlacementChanged(bool scale) const {
    for (const Transform* t = this; t; t = scale ? t->mParent : nullptr)
        if (t->gameObject()->isInterfaceElement()) {
            // Only the element's own placement: a plain object scaled under it moves its parts.
            if (t == this && InterfaceChanges::IsPlacementFollowed(*gameObject())) return;
            InterfaceChanges::Raise();
            return;
        }
}

// Composed from rotations alone rather than taken from the matrix, so scale can't distort it;
// normalizing stops rounding errors from piling up down the chain.
Quaternion Transform::rotation() const {
    if (!mWorldRotationKept) {
        mWorldRotation =
            mParent ? glm::normalize(mParent->rotation() * mLocalRotation) : mLocalRotation;
        mWorldRotationKept = true;
    }
    return mWorldRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    mLocalRotation =
        mParent ? glm::normalize(glm::inverse(mParent->rotation()) * world) : glm::normalize(world);
    WorldChanged();
    NoteChange();
}

// A per-axis product that ignores rotation, so it is only approximate under a rotated child of an
// unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    return mParent ? mParent->lossyScale() * mLocalScale : mLocalScale;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target at this position gives no direction, so the rotation stays as it was.
    if (glm::length(dir) < math::Epsilon) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::AddWatch() {
    ++mWatches;
    ++mWatchedBelow;
    CountWatchesAbove(1);
}

void Transform::RemoveWatch() {
    // A surplus removal is ignored; the unsigned counts would wrap otherwise.
    if (mWatches == 0) return;
    --mWatches;
    --mWatchedBelow;
    CountWatchesAbove(-1);
}

void Transform::CountWatchesAbove(int n) const {
    // The sum is signed so that a negative n subtracts: 3 watches with n = -2 leave 1.
    for (Transform* t = mParent; t; t = t->mParent)
        t->mWatchedBelow = static_cast<uint32_t>(static_cast<int64_t>(t->mWatchedBelow) + n);
}

void Transform::TellWatchers() const {
    if (mWatches && sMovedHook) sMovedHook(this);
    for (const Transform* child : mChildren)
        if (child->mWatchedBelow) child->TellWatchers();
}

void Transform::DetachFromParent() {
    if (!mParent) return;
    // Must come before mParent is cleared, because the count walks up from it.
    if (mWatchedBelow) CountWatchesAbove(-static_cast<int>(mWatchedBelow));
    auto& siblings = mParent->mChildren;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mParent = nullptr;
    SceneManager::RootMayHaveChanged(gameObject());
    WorldChanged();
    NoteChange();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == mParent || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // Leaving an element or coming under one is a change of the interface; so is moving one.
    if (gameObject()->TouchesInterface() || (parent && parent->gameObject()->IsOrIsUnderElement()))
        InterfaceChanges::Raise();
    bool wasActive = gameObject()->activeInHierarchy();
    // World values are read while the old parent is still attached; afterwards they would describe
    // a different placement.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    mParent = parent;
    // The whole subtree's watches are added to the new chain, matching what DetachFromParent took
    // from the old one.
    if (mWatchedBelow) CountWatchesAbove(static_cast<int>(mWatchedBelow));
    SceneManager::RootMayHaveChanged(gameObject());
    NoteChange();
    if (parent) parent->mChildren.push_back(this);
    WorldChanged();
    gameObject()->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 ps = parent ? parent->lossyScale() : Vector3(1.f);
        // World scale 2 under a parent scale of 4 gives a local 0.5. On an axis where the parent's
        // scale is almost zero, the world scale itself becomes the local one.
        auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-8f ? a : a / b; };
        mLocalScale = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y),
                       safeDiv(worldScale.z, ps.z)};
        WorldChanged();
        NoteChange();
    }
    bool nowActive = gameObject()->activeInHierarchy();
    // Comes last, so whatever it runs sees the final parent and placement.
    if (wasActive != nowActive) gameObject()->ActivationChanged(nowActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return mChildren[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!mParent) return 0;
    auto& s = mParent->mChildren;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after this child is taken out: in A, B, C, moving A to 2 gives B, C, A.
// Larger values are clamped to the end, which SetAsLastSibling uses.
void Transform::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& s = mParent->mChildren;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    InterfaceChanges::Raise();
}

void Transform::SetAsLastSibling() {
    if (mParent) SetSiblingIndex(mParent->childCount());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->mParent) t = t->mParent;
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->mParent)
        if (t == ancestor) return true;
    return false;
}

// An empty path returns this transform. For "a/b" the first round matches "a" and leaves "b", and
// the second leaves nothing. Among children of the same name the first in sibling order is taken,
// with no going back if a later step fails under it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->mChildren)
            if (child->gameObject()->name() == step && !child->gameObject()->IsDestroyPending()) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
