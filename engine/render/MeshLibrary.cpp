/*
 * Merges placed shapes into single meshes and keeps them in one table for the whole process.
 * Merged builds every level of a new recipe while holding the mutex and appends them; entries are
 * not removed or reordered here, so an id stays tied to its position. Levels returns a copy, so a
 * caller holds no reference into a vector that may grow.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/Visibility.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace engine {

namespace {

struct Library {
    std::mutex mutex;  // test contexts on several threads may load prefabs at once
    std::unordered_map<std::string, MeshId> byKey;
    std::vector<std::vector<MeshData>> levels;  // by id - PrimitiveMesh::Count
};

Library& TheLibrary() {
    static Library library;
    return library;
}

constexpr MeshId kFirstId = static_cast<MeshId>(PrimitiveMesh::Count);

}  // namespace

MeshData MergeParts(const std::vector<MeshPart>& parts, int level) {
    MeshData out;
    for (const MeshPart& part : parts) {
        const MeshData shape = BuildPrimitiveMesh(part.shape, level);
        // The inverse transpose keeps normals perpendicular under uneven scaling: scaling x by 2
        // turns the direction (1, 1, 0) into (0.5, 1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.placement)));
        const bool mirrored = glm::determinant(glm::mat3(part.placement)) < 0;
        const auto base = static_cast<uint32_t>(out.vertices.size());
        for (const Vertex& v : shape.vertices) {
            Vertex placed;
            placed.position = Vector3(part.placement * Vector4(v.position, 1));
            const Vector3 n = normalMatrix * v.normal;
            placed.normal = glm::length(n) > 0 ? glm::normalize(n) : v.normal;
            placed.color = part.color * v.color;
            out.vertices.push_back(placed);
        }
        for (size_t i = 0; i + 2 < shape.indices.size(); i += 3) {
            const uint32_t a = base + shape.indices[i], b = base + shape.indices[i + 1],
                           c = base + shape.indices[i + 2];
            // A mirroring placement, such as a scale of (-1, 1, 1), reverses the winding; swapping
            // two corners turns the face outwards again.
            if (mirrored)
                out.indices.insert(out.indices.end(), {a, c, b});
            else
                out.indices.insert(out.indices.end(), {a, b, c});
        }
    }
    return out;
}

MeshId MeshLibrary::Merged(const std::string& key, const std::vector<MeshPart>& parts) {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    // Looked up under the same lock as the insertion below, so two threads asking for one key
    // cannot both make it.
    if (auto it = lib.byKey.find(key); it != lib.byKey.end()) return it->second;
    int count = 1;
    // A box alone needs one level, a box with a sphere three; the box is then the same in each.
    for (const MeshPart& part : parts) count = std::max(count, PrimitiveDetailLevels(part.shape));
    std::vector<MeshData> levels;
    for (int level = 0; level < count; ++level) levels.push_back(MergeParts(parts, level));
    // Taken before the push_back, so the first mesh gets kFirstId.
    const MeshId id = kFirstId + static_cast<MeshId>(lib.levels.size());
    // Must come before the move below, which empties levels.
    RememberMeshBounds(id, levels.front());
    lib.levels.push_back(std::move(levels));
    lib.byKey.emplace(key, id);
    return id;
}

std::optional<MeshId> MeshLibrary::Find(const std::string& key) {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    if (auto it = lib.byKey.find(key); it != lib.byKey.end()) return it->second;
    return std::nullopt;
}

size_t MeshLibrary::Count() {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    return lib.levels.size();
}

std::vector<MeshData> MeshLibrary::Levels(MeshId id) {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    // Built-in shapes have ids below kFirstId; testing that first keeps the subtraction from going
    // below zero.
    if (id < kFirstId || id - kFirstId >= lib.levels.size()) return {};
    return lib.levels[id - kFirstId];
}

}  // namespace engine
