#pragma once
// One layout piece of a factory: the ground and scenery of the factory's current layout level,
// placed under the factory view and swapped in place when the layout level changes.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"
#include "engine/scene/Object.h"

#include <memory>

class BaseFactory;
class RefLayout;
namespace engine {
class Transform;
}

class Layout : public engine::Component {
    GS_COMPONENT(Layout)
public:
    engine::Ref<engine::Transform> mFloors;
    std::shared_ptr<RefLayout> mRefLayout;

    void SetData(BaseFactory* factory, std::shared_ptr<RefLayout> refLayout);
    /// Gives the piece back to the pool.
    virtual void ClearData();

    static const engine::ComponentFields& Fields();
};
