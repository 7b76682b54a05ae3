#pragma once
// Small helpers the world labels share: a missing control in a template is skipped quietly
// (the template loader already reported it).
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

#include <string>

namespace label {

inline void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

inline void SetShown(engine::Component* c, bool shown) {
    if (c) SetShown(c->gameObject(), shown);
}

inline void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace label
