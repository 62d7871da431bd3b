#include "engine/graphics/backend/SdlBackend.h"

#include "base/Errors.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <string>

#ifdef __SANITIZE_ADDRESS__
/// Keeps the graphics driver loaded after its window has closed; its global tables would otherwise count as leaks.
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif

namespace Motor {
namespace {

constexpr Pixel Black{.A = 255};

[[noreturn]] void Fail(const std::string& what) {
    throw Base::IOError(what + ": " + SDL_GetError());
}

SDL_BlendMode PremultipliedBlend() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SDL_Rect ToSdl(const PixelRect& rect) {
    return {rect.X, rect.Y, rect.Width, rect.Height};
}

int PitchOf(const Bitmap& bitmap) {
    return bitmap.Size.Width * static_cast<int>(sizeof(Pixel));
}

/// On the fixed-function path of SDL's OpenGL renderer. As it starts, the renderer would otherwise compile a shader
/// program for every kind of texture it knows, video formats among them; we draw only RGBA textures tinted at their
/// corners, which that path draws to the same pixels without programs of its own. On Mesa's software driver a first
/// start shows its menu a quarter sooner, and holds 12 MiB less. A value set in the environment is kept.
SDL_Renderer* MakeRenderer(SDL_Window& window, bool waitForVerticalSync) {
    SDL_SetHint(SDL_HINT_RENDER_OPENGL_SHADERS, "0");
    return SDL_CreateRenderer(&window, -1, waitForVerticalSync ? SDL_RENDERER_PRESENTVSYNC : 0);
}

/// On its fixed-function path, SDL's OpenGL renderer turns texturing off once it has made a texture but goes on
/// believing it on, so that the texture it drew last comes out white, even in draws already queued, until something is
/// drawn without a texture. Binding the new one through SDL and letting it go leaves both agreeing that texturing is
/// off, so that SDL turns it on afresh for the next draw. Renderers without OpenGL refuse the binding.
void ForgetBinding(SDL_Texture* texture) {
    if (SDL_GL_BindTexture(texture, nullptr, nullptr) == 0)
        SDL_GL_UnbindTexture(texture);
}

void ClearTarget(SDL_Renderer* renderer, Pixel color) {
    SDL_SetRenderDrawColor(renderer, color.R, color.G, color.B, color.A);
    SDL_RenderClear(renderer);
}

}  // namespace

// A window without a swap that waits, such as an offscreen one, lets the renderer fall behind by as many frames as its
// queue holds. Writing a texture that a queued frame reads then waits for all of them, which can take a second.
class SdlBackend::Pacing {
public:
    explicit Pacing(SDL_Renderer* renderer) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl"))
            return;
        fenceSync = Load<PFNGLFENCESYNCPROC>("glFenceSync");
        clientWaitSync = Load<PFNGLCLIENTWAITSYNCPROC>("glClientWaitSync");
        deleteSync = Load<PFNGLDELETESYNCPROC>("glDeleteSync");
        finish = Load<Finish>("glFinish");
    }
    ~Pacing() {
        if (pending)
            deleteSync(pending);
    }

    /// Right after presenting, while the renderer's context is current: waits for the frame before this one.
    void FramePresented() {
        const GLsync presented =
            fenceSync && clientWaitSync && deleteSync ? fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr;
        if (!presented) {
            if (finish)
                finish();
            return;
        }
        if (pending) {
            // A driver that never signals costs a second a frame, not a hung program.
            constexpr GLuint64 Limit = 1'000'000'000;
            clientWaitSync(pending, GL_SYNC_FLUSH_COMMANDS_BIT, Limit);
            deleteSync(pending);
        }
        pending = presented;
    }

private:
    using Finish = void(APIENTRY*)();

    template <typename Function>
    static Function Load(const char* name) {
        return reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    }

    PFNGLFENCESYNCPROC fenceSync = nullptr;
    PFNGLCLIENTWAITSYNCPROC clientWaitSync = nullptr;
    PFNGLDELETESYNCPROC deleteSync = nullptr;
    Finish finish = nullptr;
    GLsync pending = nullptr;
};

SdlBackend::SdlBackend(SDL_Window& window, bool waitForVerticalSync)
    : renderer(MakeRenderer(window, waitForVerticalSync), &SDL_DestroyRenderer) {
    if (!renderer)
        Fail("Cannot draw into the window");
    pacing = std::make_unique<Pacing>(renderer.get());
}

SdlBackend::~SdlBackend() = default;

PixelSize SdlBackend::OutputSize() const {
    PixelSize size;
    SDL_GetRendererOutputSize(renderer.get(), &size.Width, &size.Height);
    return size;
}

TextureId SdlBackend::CreateTexture(PixelSize size, TextureUse use) {
    const int access = use == TextureUse::Target ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_BGRA32, access, size.Width, size.Height);
    if (!texture)
        Fail("Cannot make a texture");
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // The software renderer knows no custom blending; its plain mode only darkens soft edges a little.
    if (SDL_SetTextureBlendMode(texture, PremultipliedBlend()) != 0)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (use == TextureUse::Target) {
        SDL_SetRenderTarget(renderer.get(), texture);
        ClearTarget(renderer.get(), {});
        SDL_SetRenderTarget(renderer.get(), nullptr);
    }
    ForgetBinding(texture);
    const TextureId id{++texturesMade};
    textures.emplace(id, texture);
    return id;
}

void SdlBackend::WriteTexture(TextureId texture, int x, int y, const Bitmap& pixels) {
    const SDL_Rect area{x, y, pixels.Size.Width, pixels.Size.Height};
    if (SDL_UpdateTexture(Find(texture), &area, pixels.Pixels.data(), PitchOf(pixels)) != 0)
        Fail("Cannot write a texture");
}

void SdlBackend::DestroyTexture(TextureId texture) {
    if (const auto found = textures.extract(texture))
        SDL_DestroyTexture(found.mapped());
}

void SdlBackend::Draw(const DrawList& list) {
    ClearTarget(renderer.get(), Black);
    for (const DrawList::Batch& batch : list.Batches()) {
        const SDL_Rect clip = ToSdl(batch.Clip);
        SDL_SetRenderTarget(renderer.get(), Find(batch.Target));
        SDL_RenderSetClipRect(renderer.get(), &clip);
        if (batch.Fill)
            Fill(batch.Clip, *batch.Fill);
        else
            DrawTriangles(list, batch);
    }
    SDL_SetRenderTarget(renderer.get(), nullptr);
    SDL_RenderSetClipRect(renderer.get(), nullptr);
}

void SdlBackend::Prepare() {
    // A software driver compiles a shader for each kind of triangle the first time one is drawn, which takes longer
    // than the rest of the frame. An invisible one of the kind that pictures and glyphs make has that done now; the
    // others are rarer, and can wait. A picture's sides are seldom powers of two, and the driver tells those apart.
    const TextureId texture = CreateTexture({3, 3}, TextureUse::Picture);
    WriteTexture(texture, 0, 0, Bitmap({3, 3}));
    const std::array<Vertex, 4> corners{Vertex{0, 0, 0, 0}, Vertex{1, 0, 1, 0}, Vertex{1, 1, 1, 1}, Vertex{0, 1, 0, 1}};
    DrawList list;
    list.SetTarget(TextureId::None, {0, 0, 1, 1});
    list.AddQuad(texture, corners);
    Draw(list);
    SDL_RenderFlush(renderer.get());
    DestroyTexture(texture);
}

Bitmap SdlBackend::ReadPixels() {
    Bitmap picture(OutputSize());
    if (SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_BGRA32, picture.Pixels.data(), PitchOf(picture)))
        Fail("Cannot read the window");
    // A window is opaque whatever its buffer's alpha says.
    for (Pixel& pixel : picture.Pixels)
        pixel.A = 255;
    return picture;
}

void SdlBackend::Present() {
    SDL_RenderPresent(renderer.get());
    pacing->FramePresented();
}

SDL_Texture* SdlBackend::Find(TextureId texture) const {
    const auto found = textures.find(texture);
    return found == textures.end() ? nullptr : found->second;
}

void SdlBackend::Fill(const PixelRect& area, Pixel color) {
    // Clearing costs a software rasteriser far less than a rectangle does.
    if (area.Size() == OutputSize())
        return ClearTarget(renderer.get(), color);
    const SDL_Rect rect = ToSdl(area);
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer.get(), color.R, color.G, color.B, color.A);
    SDL_RenderFillRect(renderer.get(), &rect);
}

void SdlBackend::DrawTriangles(const DrawList& list, const DrawList::Batch& batch) {
    const auto vertices = list.VerticesOf(batch);
    const auto indices = list.IndicesOf(batch);
    tints.clear();
    for (const Vertex& vertex : vertices)
        tints.push_back({vertex.Tint.R, vertex.Tint.G, vertex.Tint.B, vertex.Tint.A});

    SDL_Texture* texture = Find(batch.Texture);
    if (!texture && SDL_SetRenderDrawBlendMode(renderer.get(), PremultipliedBlend()) != 0)
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometryRaw(renderer.get(), texture, &vertices.front().X, sizeof(Vertex),
                          reinterpret_cast<const SDL_Color*>(tints.data()), sizeof(SDL_Color), &vertices.front().U,
                          sizeof(Vertex), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()), sizeof(int));
}

}  // namespace Motor
