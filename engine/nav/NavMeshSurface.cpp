/*
 * Gathers the shapes of the areas below its object into one mesh and keeps a process-wide list of
 * enabled surfaces from which the active mesh is chosen. Enabling appends to the list, and
 * disabling or destruction removes the entry. List order therefore decides which mesh agents get,
 * and re-enabling a surface moves it to the front of the choice.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<NavMeshSurface*>& Enabled() {
    static std::vector<NavMeshSurface*> surfaces;
    return surfaces;
}

void Forget(NavMeshSurface* surface) {
    auto& surfaces = Enabled();
    // Removing a surface that is not listed does nothing, so the destructor may run after
    // OnDisable has already removed it.
    surfaces.erase(std::remove(surfaces.begin(), surfaces.end(), surface), surfaces.end());
}

}  // namespace

NavMeshSurface::~NavMeshSurface() {
    // A scene torn down without its disable pass must not leave a dangling active mesh.
    Forget(this);
}

bool NavMeshSurface::BuildNavMesh() {
    NavMeshSources sources;
    // Disabled areas contribute neither ground nor obstacles.
    for (NavMeshArea* area : gameObject()->GetComponentsInChildren<NavMeshArea>())
        if (area->enabled()) area->AppendWorldShapes(sources);
    if (!mMesh.Build(sources, mSettings)) {
        LogError("NavMeshSurface: {} has no navigation mesh", gameObject()->name());
        return false;
    }
    return true;
}

NavMesh* NavMeshSurface::ActiveMesh() {
    auto& surfaces = Enabled();
    // Searches from the newest entry back and passes over surfaces without a mesh, so enabling an
    // unbuilt surface does not hide an older built one.
    for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it)
        if ((*it)->mMesh.IsBuilt()) return &(*it)->mMesh;
    return nullptr;
}

void NavMeshSurface::OnEnable() {
    Enabled().push_back(this);
}

void NavMeshSurface::Start() {
    // A mesh built by hand before Start is kept rather than built again.
    if (mBuildOnStart && !mMesh.IsBuilt()) BuildNavMesh();
}

void NavMeshSurface::OnDisable() {
    Forget(this);
}

const engine::ComponentFields& NavMeshSurface::Fields() {
    static const engine::ComponentFields table{
        {"cellSize", fields::Nested(&NavMeshSurface::mSettings, &NavMeshBuildSettings::cellSize)},
        {"agentRadius",
         fields::Nested(&NavMeshSurface::mSettings, &NavMeshBuildSettings::agentRadius)},
        {"snapDistance",
         fields::Nested(&NavMeshSurface::mSettings, &NavMeshBuildSettings::querySnapDistance)},
        {"buildOnStart", &NavMeshSurface::mBuildOnStart}};
    return table;
}

}  // namespace engine
