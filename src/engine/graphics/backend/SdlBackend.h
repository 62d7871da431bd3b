#pragma once

#include "engine/graphics/backend/RenderBackend.h"

#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Motor {

/// Draws into an SDL window, through OpenGL where there is any.
class SdlBackend final : public RenderBackend {
public:
    /// The window must outlive this. Raises `IOError` when it cannot be drawn into.
    explicit SdlBackend(SDL_Window& window, bool waitForVerticalSync = false);
    ~SdlBackend() override;

    PixelSize OutputSize() const override;
    TextureId CreateTexture(PixelSize size, TextureUse use) override;
    void WriteTexture(TextureId texture, int x, int y, const Bitmap& pixels) override;
    void DestroyTexture(TextureId texture) override;
    void Draw(const DrawList& list) override;
    void Prepare() override;
    Bitmap ReadPixels() override;
    void Present() override;

private:
    /// Keeps the renderer at most a frame behind, as a window's buffer swap does.
    class Pacing;

    SDL_Texture* Find(TextureId texture) const;
    void Fill(const PixelRect& area, Pixel color);
    void DrawTriangles(const DrawList& list, const DrawList::Batch& batch);

    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer;
    std::unique_ptr<Pacing> pacing;
    std::unordered_map<TextureId, SDL_Texture*> textures;  ///< The renderer frees those that are left.
    std::uint32_t texturesMade = 0;
    std::vector<std::array<std::uint8_t, 4>> tints;  ///< A batch's colours in SDL's byte order.
};

}  // namespace Motor
