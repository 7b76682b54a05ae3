#pragma once
// The window class T's one instance, created hidden on first use, so operations that take data
// before opening can write into the window's controls.
#include "framework/ui/BaseWindow.h"
#include "framework/ui/WindowMgr.h"

namespace Vornex::UI {

template <class T>
class BaseWindowWrapper : public BaseWindow {
public:
    static T* Instance() {
        if (!instance_)
            instance_ =
                dynamic_cast<T*>(WindowMgr::Instance().GetWindow(std::string(T::StaticTypeName)));
        return instance_.Get();
    }

protected:
    BaseWindowWrapper() = default;

private:
    static inline engine::Ref<T> instance_;
};

}  // namespace Vornex::UI
