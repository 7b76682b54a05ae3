#pragma once
// The framework's static toolbox: the short money text, clock texts, the wall-clock seconds every
// persistent timer is kept in, small random and vector helpers, and scene-object helpers.
// Every number text follows en-US conventions.
#include "engine/core/Math.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventTrigger.h"
#include "framework/core/Delegate.h"

#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class Graphic;
class Prefab;
class Text;
class TimelinePlayer;
class UIImage;
}  // namespace engine

class Util {
public:
    // ---- Numbers and time ----

    /// Money text with three significant digits and a group suffix (K, M, B, T, aa … gz) from
    /// 1000 on. Below 1000 the value is rounded up to an integer, or with showDecimal rounded to
    /// one decimal (ties to even). "inf" for infinities.
    static std::string ShortStr(double number, bool showDecimal = false);
    static std::string ShortStr(float number, bool showDecimal = false);
    template <std::integral I>
    static std::string ShortStr(I number, bool showDecimal = false) {
        return ShortStr(static_cast<double>(number), showDecimal);
    }

    /// "mm:ss" below an hour, "h:mm:ss" from an hour on; "--:--" for 0 unless containZero.
    static std::string GetTimeDesc(float seconds, bool containZero = false);

    /// Local wall-clock time in whole seconds since 1 January of year 1. While the clock is
    /// unknown (outside 2000 to 9999) this is the nearest end of that range.
    static int64_t CurrentSeconds();
    /// The same count for a moment given in Unix seconds (UTC), at this machine's local offset.
    static int64_t ToCurrentSeconds(double unixSeconds);
    /// The same with the fraction of the second.
    static double CurrentSecondsOfDouble();
    /// False while the device clock reads outside 2000 to 9999: timers must then neither
    /// credit time away nor end what they stored.
    static bool IsClockKnown();

    /// "512.00 B", "1.50 KB" … "PB"; beyond that the plain digits.
    static std::string BytesToReadableValue(int64_t bytes);
    /// en-US parse; on failure sets 0, logs the text and the reason and returns false.
    static bool TryDoubleParse(std::string_view text, double& result);
    /// d rounded to n significant digits (beyond the decimal point: ties to even; in the integer
    /// part: truncated towards zero).
    static double Retain(double d, int n);

    static int SelectMax(int a, int b) { return a > b ? a : b; }
    static int SelectMin(int a, int b) { return a < b ? a : b; }
    /// Uniform in [min, max], both included, from the engine's global generator.
    static int RangeWithMax(int min, int max);

    // ---- Vectors ----

    /// Quadratic Bézier point (1−t)²·start + 2t(1−t)·centre + t²·end.
    static engine::Vector3 GetBezierPoint(const engine::Vector3& start, const engine::Vector3& end,
                                          const engine::Vector3& centre, float t);
    /// The midpoint of start and end moved by multi × their distance along d × (up × d),
    /// d = end − start (not moved when that direction is degenerate).
    static engine::Vector3 PointsCenter(const engine::Vector3& start, const engine::Vector3& end,
                                        const engine::Vector3& up, float multi);
    /// A Bézier arc bulging upwards by half the distance; t is clamped to [0, 1].
    static engine::Vector3 GetBezierByG(const engine::Vector3& start, const engine::Vector3& end,
                                        float t);
    /// start + multi × distance × (end − start) rotated by degrees about (end − start) × to.
    static engine::Vector3 PointsMiddle(const engine::Vector3& start, const engine::Vector3& end,
                                        const engine::Vector3& to, float degrees, float multi);
    /// The point rotated about centre by degrees, counter-clockwise from +x towards +z in the
    /// horizontal plane (yAxis; y becomes the centre's) or from +x towards +y (z becomes the
    /// centre's).
    static engine::Vector3 GetRotPos(const engine::Vector3& point, const engine::Vector3& centre,
                                     float degrees, bool yAxis);
    /// Looking along forward with the given up. fixUp keeps up exactly (forward is made
    /// orthogonal to it); otherwise forward is kept and up adjusted.
    static engine::Quaternion UpForwardQuat(const engine::Vector3& up,
                                            const engine::Vector3& forward, bool fixUp);
    /// The point of the segment start–end nearest to point.
    static engine::Vector3 NearestPointToLine(const engine::Vector3& start,
                                              const engine::Vector3& end,
                                              const engine::Vector3& point);
    static bool ApproximatelyAngle(float a, float b, float min) { return std::fabs(a - b) < min; }

    /// Time derivative of a rotation turning with angular velocity angVel (radians per second).
    static engine::Quaternion AngVelToDeriv(const engine::Quaternion& current,
                                            const engine::Vector3& angVel);
    static engine::Vector3 DerivToAngVel(const engine::Quaternion& current,
                                         const engine::Quaternion& deriv);
    /// One explicit integration step of a rotation, renormalised.
    static engine::Quaternion IntegrateRotation(const engine::Quaternion& rotation,
                                                const engine::Vector3& angularVelocity,
                                                float deltaTime);
    /// Critically damped approach of rot to target over about `time` seconds of this frame's
    /// delta; deriv carries the rotation's velocity from frame to frame.
    static engine::Quaternion SmoothDamp(const engine::Quaternion& rot,
                                         const engine::Quaternion& target,
                                         engine::Quaternion& deriv, float time);

    // ---- Scene objects ----

    /// The first descendant named `name`: the direct children first, then each child's subtree
    /// in sibling order. Null when there is none.
    static engine::Transform* FindRecurse(engine::Transform* parent, std::string_view name);
    static void SetLayerRecursively(engine::GameObject* go, int layer);
    /// Changes the active flag only when it differs, so no activation hooks run needlessly.
    static void SetExpandActive(engine::GameObject* go, bool active);
    /// The same for the object of a component (a label's text).
    static void SetExpandActive(engine::Component* component, bool active) {
        if (component) SetExpandActive(component->gameObject(), active);
    }
    /// Destroys every child object, the last first.
    static void ClearChildren(engine::Transform* parent);

    /// The object's T component, added first when it has none.
    template <class T>
    static T* AddMissingComponent(engine::GameObject* go) {
        if (!go) return nullptr;
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }
    template <class T>
    static T* AddMissingComponent(engine::Component* component) {
        return component ? AddMissingComponent<T>(component->gameObject()) : nullptr;
    }

    /// The T component of the child at the "/"-separated path (T = GameObject gives the child
    /// itself); null when the child or the component is missing.
    template <class T>
    static T* GetChildControl(engine::GameObject* go, std::string_view path) {
        if (!go) return nullptr;
        engine::Transform* child = go->transform()->Find(path);
        if (!child) return nullptr;
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return child->gameObject();
        else
            return child->gameObject()->GetComponent<T>();
    }

    /// A new instance of the template under parent, with the template's local values.
    static engine::GameObject* AddGameObj(engine::Transform* parent, const engine::Prefab& prefab);
    /// The same for the template at a resource path; a missing template is logged as an error
    /// ("filePath " + path + " not existed!") and gives null.
    static engine::GameObject* AddGameObj(engine::Transform* parent, std::string_view path);
    /// An interface template at a resource path, instantiated under parent like AddGameObj.
    static engine::GameObject* AddUIObj(engine::Transform* parent, std::string_view path);

    static void SetPosX(engine::Transform* t, float x);
    static void SetPosY(engine::Transform* t, float y);
    static void SetPosZ(engine::Transform* t, float z);
    /// Replace one local Euler angle (degrees).
    static void SetRotX(engine::GameObject* go, float degrees);
    static void SetRotY(engine::GameObject* go, float degrees);
    static void SetRotZ(engine::GameObject* go, float degrees);
    static void SetScale(engine::Transform* t, float s);
    /// Turns the transform to UpForwardQuat(up, forward, fixUp) in world space.
    static void UpLookRotationByDir(engine::Transform* t, const engine::Vector3& up,
                                    const engine::Vector3& forward, bool fixUp);
    /// As UpLookRotationByDir with directions from the transform's position to the two points.
    static void UpLookRotation(engine::Transform* t, const engine::Vector3& upPoint,
                               const engine::Vector3& forwardPoint, bool fixUp);

    /// Whether an interface element under the pointer is on the interface layer
    /// (UI_LAYER), or the pointer is over a control of the debug overlay.
    static bool IsPointerOverUIObject();
    /// The layer index of the interface's objects (the game's LayerEnums::UI).
    static constexpr int UI_LAYER = 5;

    // ---- Texts, sprites, colours and pointer events ----

    /// The format with "{0}", "{1}" … replaced by the arguments (numbers in the general
    /// format, en-US); "{{" and "}}" stand for braces. A format naming a missing argument or
    /// with an unmatched brace is logged and comes back unchanged, so a bad table text shows
    /// as written instead of ending the frame.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return FormatList(format, {ArgText(args)...});
    }
    /// Sets the widget's text (when there is a widget) to the format filled with the arguments.
    template <class... Args>
    static void SetText(engine::Text* text, std::string_view format, const Args&... args) {
        if (text) AssignText(text, FormatList(format, {ArgText(args)...}));
    }
    /// The float in the general format.
    static void SetText(engine::Text* text, float value);
    /// "{0}-{1}-{2}" with year, month and day, not zero padded.
    static void SetText(engine::Text* text, const std::chrono::year_month_day& date);

    /// Loads "Atlas/<atlas>/<sprite>" and puts it on the image, optionally at its native size.
    /// A missing sprite logs "Sprite is null <atlas>/<sprite>" (the first time per name) and
    /// the image shows the missing-sprite placeholder, so the gap is plain to see.
    static void SetSprite(engine::UIImage* image, std::string_view spriteName,
                          std::string_view atlasName, bool setNativeSize = false);
    /// Replaces the colour's alpha (images and texts alike).
    static void SetAlpha(engine::Graphic* graphic, float a);
    /// Replaces the colour, keeping its alpha.
    static void SetRGB(engine::Graphic* graphic, const engine::Vector4& color);

    using TriggerAction = Delegate<void(engine::PointerEventData&)>;
    /// Adds the action to the trigger's listeners of that event type.
    static void AddListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                            const TriggerAction& action);
    /// Removes every registration of the action (the same receiver and method) for that type.
    static void RemoveListener(engine::EventTrigger* trigger, engine::EventTriggerType type,
                               const TriggerAction& action);

    /// Shows the timeline frozen at `position` seconds (-1: its end). The timeline stands for
    /// the clip: `clipName` must name the timeline's object, else nothing moves and a warning
    /// is logged.
    static void SeekPos(engine::TimelinePlayer* timeline, std::string_view clipName,
                        float position);

    /// Logs "[TypeName] message" with the component's type name.
    static void Log(const engine::Component* component, std::string_view message);
    static void LogWarning(const engine::Component* component, std::string_view message);

private:
    static std::string FormatList(std::string_view format, std::initializer_list<std::string> args);
    static void AssignText(engine::Text* text, std::string value);
    static std::string ArgText(std::string_view s) { return std::string(s); }
    static std::string ArgText(const char* s) { return s ? s : ""; }
    static std::string ArgText(const std::string& s) { return s; }
    static std::string ArgText(char c) { return std::string(1, c); }
    static std::string ArgText(bool b) { return b ? "True" : "False"; }
    static std::string ArgText(float f) { return engine::NumberFormat::Float(f); }
    static std::string ArgText(double d) { return engine::NumberFormat::General(d); }
    template <std::integral I>
    static std::string ArgText(I i) {
        return engine::NumberFormat::Integer(static_cast<int64_t>(i));
    }
};
