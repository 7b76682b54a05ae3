#pragma once
// A text drawn with the interface font (the ImGui atlas: DejaVu Sans with the CJK face merged),
// its size in canvas units, aligned inside the element's rectangle and optionally wrapped at
// its width.
#include "engine/scene/ComponentFields.h"
#include "engine/ui/GUI.h"  // TextAnchor
#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

class Text final : public Graphic {
    GS_COMPONENT(Text)
public:
    const std::string& text() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    float fontSize() const { return mFontSize; }
    void SetFontSize(float size) { mFontSize = size; }
    TextAnchor alignment() const { return mAlignment; }
    void SetAlignment(TextAnchor a) { mAlignment = a; }
    bool wordWrap() const { return mWordWrap; }
    void SetWordWrap(bool v) { mWordWrap = v; }

    void Draw(const UIFrame& frame, const UIDrawContext& context) const override;
    static const engine::ComponentFields& Fields();

private:
    std::string mText;
    float mFontSize = 36;
    TextAnchor mAlignment = TextAnchor::UpperLeft;
    bool mWordWrap = true;
};

/// "UpperLeft" ... "LowerRight"; false for another text.
bool ParseTextAnchor(std::string_view name, TextAnchor& out);
/// A template field naming a TextAnchor; an unknown name is reported.
bool ReadField(const nlohmann::json& fields, const char* key, TextAnchor& out,
               PrefabContext& context);

}  // namespace engine
