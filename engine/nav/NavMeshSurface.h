#pragma once
// Builds one navigation mesh from every active NavMeshArea under its object (itself included).
// While enabled and built it is the scene's active mesh, which agents and the game's movement
// code ask for paths (the most recently enabled surface wins).
#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentFields.h"

namespace engine {

class NavMeshSurface final : public Component {
    GS_COMPONENT(NavMeshSurface)
public:
    ~NavMeshSurface() override;
    /// Gathers the shapes and (re)builds the mesh; false when nothing could be built.
    bool BuildNavMesh();
    NavMesh& navMesh() { return mMesh; }
    const NavMesh& navMesh() const { return mMesh; }
    NavMeshBuildSettings& settings() { return mSettings; }

    /// The mesh of the most recently enabled surface that has one built; null when none.
    static NavMesh* ActiveMesh();

    /// Fields: "cellSize", "agentRadius", "snapDistance", "buildOnStart" (default true).
    static const engine::ComponentFields& Fields();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    NavMesh mMesh;
    NavMeshBuildSettings mSettings;
    bool mBuildOnStart = true;
};

}  // namespace engine
