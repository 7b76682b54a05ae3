/*
 * Fills a group's rows from ShopMgr's list for one type, making missing rows through MakeView so
 * that each group picks its own row class.
 */
#include "game/windows/ShopGroupView.h"

#include "framework/core/Util.h"
#include "framework/ui/TemplateRow.h"
#include "game/economy/ShopMgr.h"

ShopGroupView::ShopGroupView(engine::GameObject* go) {
    ItemGO = go;
    txtTitle = Util::GetChildControl<engine::Text>(go, "title/Text");
    itemPrefab = Util::GetChildControl<engine::GameObject>(go, "plane/item");
    if (itemPrefab) itemPrefab->SetActive(false);
}

void ShopGroupView::RefreshList(ItemType type) {
    const std::vector<ShopItemInfo*> items = ShopMgr::Instance().GetTypeList(type);
    for (size_t i = 0; i < items.size(); ++i) {
        if (i >= viewList.size()) {
            engine::GameObject* row = Vornex::UI::CloneTemplate(itemPrefab.Get());
            if (!row) break;
            viewList.push_back(MakeView(row));
        }
        viewList[i]->SetData(items[i]);
    }
    // Spare rows are cleared but kept: with 5 rows and 3 items, rows 3 and 4 are cleared.
    for (size_t i = items.size(); i < viewList.size(); ++i) viewList[i]->Clear();
}
