#pragma once
// Meshes made at run time out of the built-in shapes: several shapes, each placed and coloured,
// merged into one mesh, so an object built of many small parts is one renderer, one draw item
// and one instance of an instanced draw instead of a renderer per part. The library is the
// process's and keyed by content: the same recipe gives the same id in every engine context and
// to every renderer, which uploads a mesh the first time an item asks for it.
#include "engine/render/RenderTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

/// One shape of a merged mesh, placed in the mesh's own space. Its colour multiplies the shape's
/// vertex colours (and later the renderer's material colour).
struct MeshPart {
    PrimitiveMesh shape = PrimitiveMesh::Box;
    Matrix4 placement{1};
    Vector4 color{1};
};

/// The parts as one mesh, each round part at the given level of detail. Normals follow the
/// placements (turned, scaled and renormalised as a renderer's normal matrix would), and a
/// mirroring placement keeps its faces turned outwards.
MeshData MergeParts(const std::vector<MeshPart>& parts, int level = 0);

class MeshLibrary {
public:
    /// The merged mesh of the parts, made under `key` on first use; later calls with the same key
    /// return the same id without looking at the parts. Its levels of detail are those of its
    /// roundest part.
    static MeshId Merged(const std::string& key, const std::vector<MeshPart>& parts);
    /// The id made under `key`, if any.
    static std::optional<MeshId> Find(const std::string& key);
    /// Meshes made so far; their ids run from PrimitiveMesh::Count on, in the order made.
    static size_t Count();
    /// The levels of detail (the finest first) of a mesh made here; empty for any other id.
    static std::vector<MeshData> Levels(MeshId id);
};

}  // namespace engine
