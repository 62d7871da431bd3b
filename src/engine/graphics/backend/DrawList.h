#pragma once

#include "engine/graphics/backend/Pixels.h"

#include <array>
#include <optional>
#include <span>

namespace Motor {

/// Names a texture of the back end. As something to draw, `None` is plain white; as a target it is the window.
enum class TextureId : std::uint32_t { None };

/// The position is in pixels from the target's top left; U and V run from 0 to 1, also from the top left.
struct Vertex {
    float X = 0;
    float Y = 0;
    float U = 0;
    float V = 0;
    Pixel Tint;

    bool operator==(const Vertex&) const = default;
};

/// Everything one frame shows, back to front. Equal lists give equal pictures, which is how a frame with no change is
/// recognised.
class DrawList {
public:
    /// What the back end does in one call.
    struct Batch {
        TextureId Target{};
        PixelRect Clip;
        std::optional<Pixel> Fill;  ///< Replaces all inside `Clip`; such a batch has no triangles.
        TextureId Texture{};
        std::size_t FirstVertex = 0;
        std::size_t VertexCount = 0;
        std::size_t FirstIndex = 0;
        std::size_t IndexCount = 0;

        bool operator==(const Batch&) const = default;
    };

    void Clear();

    /// Where the following calls draw.
    void SetTarget(TextureId newTarget, PixelRect newClip);
    void Fill(Pixel color);
    /// The corners go round the quad.
    void AddQuad(TextureId texture, const std::array<Vertex, 4>& corners);
    /// Three indices into `points` to a triangle.
    void AddTriangles(TextureId texture, std::span<const Vertex> points, std::span<const int> triangles);

    std::span<const Batch> Batches() const { return batches; }
    std::span<const Vertex> VerticesOf(const Batch& batch) const;
    /// They count from the batch's first vertex.
    std::span<const int> IndicesOf(const Batch& batch) const;

    bool operator==(const DrawList&) const = default;

private:
    Batch& BatchFor(TextureId texture);

    TextureId target{};
    PixelRect clip;
    std::vector<Batch> batches;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace Motor
