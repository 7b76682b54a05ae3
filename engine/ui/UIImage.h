#pragma once
// A sprite (or, without one, a solid rectangle) stretched over the element's rectangle, tinted
// by its colour. Filled images show a part of themselves: a horizontal or vertical bar from an
// origin edge, or a radial wedge from the top going clockwise.
#include "engine/assets/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentFields.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>

namespace engine {

// Named UIImage in code (engine::Image is the renderer's pixel buffer); "Image" in prefabs.
class UIImage final : public Graphic {
public:
    static constexpr std::string_view StaticTypeName = "Image";
    std::string_view TypeName() const override { return StaticTypeName; }
    GS_COMPONENT_HOOKS(UIImage)

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
    /// 2 top, 3 left (where the wedge starts).
    using FillOrigin = int;

    const std::shared_ptr<const Sprite>& sprite() const { return mSprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { mSprite = std::move(sprite); }
    /// Loads through Resources; a missing sprite shows the placeholder (logged once per path)
    /// and gives false.
    bool SetSprite(std::string_view resourcePath);
    /// Shows what a camera drew into the texture (over any sprite) while it is set.
    const std::shared_ptr<RenderTexture>& texture() const { return mTexture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { mTexture = std::move(texture); }

    Type type() const { return mType; }
    void SetType(Type t) { mType = t; }
    FillMethod fillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod m) { mFillMethod = m; }
    int fillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(int o) { mFillOrigin = o; }
    bool fillClockwise() const { return mFillClockwise; }
    void SetFillClockwise(bool v) { mFillClockwise = v; }
    /// 0..1 (clamped).
    float fillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);
    bool preserveAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool v) { mPreserveAspect = v; }

    void Draw(const UIFrame& frame, const UIDrawContext& context) const override;
    static const engine::ComponentFields& Fields();
    void ReadSprite(const nlohmann::json& fields, engine::PrefabContext& context);

private:
    std::shared_ptr<const Sprite> mSprite;
    std::shared_ptr<RenderTexture> mTexture;
    Type mType = Type::Simple;
    FillMethod mFillMethod = FillMethod::Horizontal;
    int mFillOrigin = 0;
    bool mFillClockwise = true;
    float mFillAmount = 1;
    bool mPreserveAspect = false;
};

}  // namespace engine
