#pragma once
// Every window of the interface: created from "ui/Win_<key>" on its first request, kept hidden
// between openings, opened above the other windows of its layer, with a pooled dimming mask when
// it asks for one. Windows of one group close each other.
#include "engine/scene/Object.h"
#include "framework/core/Singleton.h"
#include "framework/ui/BaseWindow.h"
#include "framework/ui/MaskItemView.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Vornex::UI {

class WindowMgr : public Singleton<WindowMgr> {
public:
    std::map<std::string, engine::Ref<BaseWindow>> allList;
    std::vector<std::string> openList;
    std::vector<std::shared_ptr<MaskItemView>> maskItemViewList;

    template <class T>
    void OpenWindow() {
        OpenWindow(std::string(T::StaticTypeName));
    }
    template <class T>
    void CloseWindow() {
        CloseWindow(std::string(T::StaticTypeName));
    }
    template <class T>
    bool IsOpen() const {
        return IsOpen(T::StaticTypeName);
    }

    void OpenWindow(const std::string& winName);
    void CloseWindow(const std::string& winName);
    void CloseGroupWindow(int group);
    BaseWindow* GetWindow(const std::string& name);
    BaseWindow* InstantiateWin(const std::string& winName);
    void WinSetParent(BaseWindow* window);
    std::shared_ptr<MaskItemView> GetMaskView(engine::Transform* winTR);

    /// Windows open now (opening or open), in opening order.
    int OpenCount() const { return static_cast<int>(openList.size()); }
    /// Open windows apart from the ones the game keeps open all the time.
    int OpenCountExcept(std::initializer_list<std::string_view> keys) const;
    bool IsOpen(std::string_view key) const;

    void Init() {}
    /// Forgets every window and mask without destroying any object.
    void Clear();

private:
    std::set<std::string> mFailed;
};

}  // namespace Vornex::UI
