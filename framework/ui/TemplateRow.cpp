/*
 * Makes a row by instantiating the prefab the original came from, then laying the original's name,
 * layer, transform and rectangle over it. Other changes made to the live row, such as its texts,
 * are not carried across.
 */
#include "framework/ui/TemplateRow.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RectTransform.h"

namespace Vornex::UI {

engine::GameObject* CloneTemplate(engine::GameObject* row, engine::Transform* parent) {
    if (!row) return nullptr;
    if (!parent) parent = row->transform()->parent();
    std::shared_ptr<engine::Prefab> prefab =
        row->sourcePrefab().empty() ? nullptr : engine::Resources::LoadPrefab(row->sourcePrefab());
    // An empty source path and a prefab that fails to load both end here.
    if (!prefab) {
        engine::LogError("CloneTemplate: row {} has no template to copy (\"{}\")", row->name(),
                         row->sourcePrefab());
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*prefab, parent);
    if (!copy) return nullptr;
    copy->SetName(row->name());
    copy->SetLayer(row->layer());
    engine::Transform* from = row->transform();
    engine::Transform* to = copy->transform();
    to->SetLocalPosition(from->localPosition());
    to->SetLocalRotation(from->localRotation());
    to->SetLocalScale(from->localScale());
    auto* src = row->GetComponent<engine::RectTransform>();
    auto* dst = copy->GetComponent<engine::RectTransform>();
    if (src && dst) {
        // Anchors and pivot go first because the size delta and anchored position are measured
        // against them.
        dst->SetAnchors(src->anchorMin(), src->anchorMax());
        dst->SetPivot(src->pivot());
        dst->SetSizeDelta(src->sizeDelta());
        dst->SetAnchoredPosition(src->anchoredPosition());
    }
    // The row's own active state is not copied: a hidden row still gives a visible copy.
    copy->SetActive(true);
    return copy;
}

}  // namespace Vornex::UI
