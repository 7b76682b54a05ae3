#pragma once
// Lists in windows keep one hidden row under the rows' parent and make every shown row from it.
// The row is a nested template in the window, so a copy is a new instance of that template laid
// out as the row itself is.
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Vornex::UI {

/// A new, active copy of the template row under parent (its parent when none is given), with the
/// row's name, layer, local transform and rectangle. Null, with an error naming the row, when the
/// row was not built from a template of its own.
engine::GameObject* CloneTemplate(engine::GameObject* row, engine::Transform* parent = nullptr);

}  // namespace Vornex::UI
