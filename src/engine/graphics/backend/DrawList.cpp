/*
 * Collects a frame's drawing in order, as batches that point into shared vertex and index arrays.
 * `SetTarget` holds for the calls after it, and triangles join the last batch while texture,
 * target and clip stay the same.
 */
#include "engine/graphics/backend/DrawList.h"

namespace Motor {

// Target and clip take part in comparing lists, so they are reset too.
void DrawList::Clear() {
    target = {};
    clip = {};
    batches.clear();
    vertices.clear();
    indices.clear();
}

void DrawList::SetTarget(TextureId newTarget, PixelRect newClip) {
    target = newTarget;
    clip = newClip;
}

void DrawList::Fill(Pixel color) {
    batches.push_back({.Target = target, .Clip = clip, .Fill = color});
}

void DrawList::AddQuad(TextureId texture, const std::array<Vertex, 4>& corners) {
    static constexpr std::array Triangles{0, 1, 2, 0, 2, 3};
    AddTriangles(texture, corners, Triangles);
}

void DrawList::AddTriangles(TextureId texture, std::span<const Vertex> points, std::span<const int> triangles) {
    if (triangles.empty())
        return;
    Batch& batch = BatchFor(texture);
    // Read before the count grows: a second quad in a batch starts at 4, giving indices 4, 5, 6,
    // 4, 6, 7.
    const auto base = static_cast<int>(batch.VertexCount);
    vertices.insert(vertices.end(), points.begin(), points.end());
    for (const int index : triangles)
        indices.push_back(base + index);
    batch.VertexCount += points.size();
    batch.IndexCount += triangles.size();
}

std::span<const Vertex> DrawList::VerticesOf(const Batch& batch) const {
    return std::span(vertices).subspan(batch.FirstVertex, batch.VertexCount);
}

std::span<const int> DrawList::IndicesOf(const Batch& batch) const {
    return std::span(indices).subspan(batch.FirstIndex, batch.IndexCount);
}

// Only the last batch can grow, which keeps its ranges unbroken and the order back to front. A
// fill also has texture `None`, so without the check on `Fill` plain white triangles would join it
// and not be drawn.
DrawList::Batch& DrawList::BatchFor(TextureId texture) {
    const auto continues = [&](const Batch& last) {
        return last.Texture == texture && last.Target == target && last.Clip == clip && !last.Fill;
    };
    if (batches.empty() || !continues(batches.back())) {
        batches.push_back({.Target = target,
                           .Clip = clip,
                           .Texture = texture,
                           .FirstVertex = vertices.size(),
                           .FirstIndex = indices.size()});
    }
    return batches.back();
}

}  // namespace Motor
