#pragma once
// Camera optics and the matrices that follow from them. The world is left-handed and y-up and a
// camera looks along its +z, so the view space is left-handed too and the projections are the
// left-handed ones (OpenGL's -1..1 depth range).
#include "engine/core/Math.h"

namespace engine {

struct Lens {
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float orthographicSize = 5;  // half the view height in world units (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;

    bool operator==(const Lens&) const = default;
};

/// A camera's pose and lens at one moment, with the pixel size of what it draws into.
struct CameraView {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    Lens lens;
    int pixelWidth = 1;
    int pixelHeight = 1;

    float Aspect() const;
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    /// ProjectionMatrix() * ViewMatrix(). The labels, the framing and the interface ask it of the
    /// same few views many times a frame, so the last few views' products are remembered (for
    /// bit-for-bit the same pose, lens and size: the same answer as working it out).
    Matrix4 ViewProjection() const;

    /// Screen pixels (x right, y up from the bottom-left corner, z = distance in front of the
    /// camera) to a world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    /// A world point to screen pixels (bottom-left origin) and its distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
};

/// A view's world-to-screen mapping with its matrices worked out once: for many points under one
/// camera (the labels in the world), the same answers as the view's own, without a matrix
/// inverse per point.
struct ScreenProjection {
    explicit ScreenProjection(const CameraView& view);
    Vector3 WorldToScreenPoint(const Vector3& world) const;

    Matrix4 viewProjection{1.f};
    Quaternion toLocal{1, 0, 0, 0};
    Vector3 position{0};
    int pixelWidth = 1;
    int pixelHeight = 1;
};

}  // namespace engine
