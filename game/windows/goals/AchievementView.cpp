/*
 * Binds one list cell to one achievement and keeps its texts, bar and claim button in step with
 * it. SetData is the way in: it finds the controls on first use, stores the achievement, writes
 * the fixed texts and leaves the changing parts to Refresh. A press on the claim button completes
 * the achievement and hands the window the factory name and profit for its confirmation.
 */
#include "game/windows/goals/AchievementView.h"

#include "engine/core/NumberFormat.h"
#include "engine/scene/GameObject.h"
#include "framework/core/Util.h"
#include "game/data/RefFactory.h"
#include "game/goals/AchievementData.h"
#include "game/windows/TextFill.h"
#include "game/windows/goals/AchievementWindow.h"

#include <string>

void AchievementView::Init(engine::GameObject* cell) {
    // A recycled cell passes here at each refill, so the lookups and the click hook happen only
    // the first time.
    if (ItemGO) return;
    ItemGO = cell;
    Trans = cell->transform();
    txtReward = Util::GetChildControl<engine::Text>(cell, "BG/Top/txtReward");
    txtDesc = Util::GetChildControl<engine::Text>(cell, "BG/txtDesc");
    txtFill = Util::GetChildControl<engine::Text>(cell, "BG/fillBg/Text");
    imgFill = Util::GetChildControl<engine::UIImage>(cell, "BG/fillBg/fill");
    imgComplete = Util::GetChildControl<engine::GameObject>(cell, "BG/imgComplete");
    btnComplete = Util::GetChildControl<engine::Button>(cell, "BG/btnGet");
    unActive = Util::GetChildControl<engine::GameObject>(cell, "BG/btnGet/unActive");
    if (btnComplete) mClick = btnComplete->onClick().Add([this] { OnCompleteClick(); });
}

void AchievementView::SetData(engine::GameObject* cell,
                              std::shared_ptr<AchievementData> achievement) {
    Init(cell);
    data = std::move(achievement);
    if (data) {
        const RefAchievement& row = data->Ref();
        // Both checks are needed: the id may have no entry, or the entry itself may be empty.
        if (const auto* factory = RefFactory::cacheMap.Find(row.FactoryID); factory && *factory) {
            factoryType = (*factory)->FactoryType;
            factoryName = (*factory)->DisplayName();
        }
        if (txtReward)
            txtReward->SetText("Reward: profit +X" + engine::NumberFormat::Float(row.Profit));
        if (txtDesc)
            txtDesc->SetText(FillPlaceholder(row.Desc, std::to_string(data->GetCondition())));
    }
    // Must follow the assignment of data, because Refresh reads it and returns at once when it is
    // null.
    Refresh();
    if (ItemGO) ItemGO->SetActive(true);
}

void AchievementView::Refresh() {
    if (!data) return;
    // A value of 3 with a condition of 10 reads "3/10".
    if (txtFill)
        txtFill->SetText(std::to_string(data->CurValue()) + "/" +
                         std::to_string(data->GetCondition()));
    if (imgFill) imgFill->SetFillAmount(data->GetProgress());
    // The state picks one of two displays: Complete shows the finished mark, Doing shows the claim
    // button. The cover is a child of that button, so it is seen only together with it.
    const bool claimed = data->State() == AchievementState::Complete;
    if (imgComplete) imgComplete->SetActive(claimed);
    if (btnComplete) btnComplete->gameObject()->SetActive(data->State() == AchievementState::Doing);
    if (unActive) unActive->SetActive(!data->CanComplete());
}

void AchievementView::OnCompleteClick() {
    if (!data || !data->CanComplete()) return;
    // Completing comes first because ShowComplete refreshes the whole list, and this cell must
    // then read the new state.
    data->Complete();
    if (AchievementWindow* window = AchievementWindow::Instance())
        window->ShowComplete(factoryName, data->Ref().Profit);
}

void AchievementView::ClearData() {
    // Without data, Refresh and OnCompleteClick do nothing. The found controls are kept for the
    // cell's next use.
    data.reset();
    if (ItemGO) ItemGO->SetActive(false);
}
