#pragma once

#include "engine/graphics/backend/RenderBackend.h"

#include <glm/vec2.hpp>

#include <future>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

namespace Motor {

struct Picture;

/// A picture's pixels in a texture of the back end.
struct Raster {
    TextureId Texture{};
    PixelSize Size;  ///< Without the gutter.
    int Gutter = 0;
    bool Exact = false;  ///< Made for just this size, which is not changing: it may be laid pixel on pixel.
    /// The axes along which it has fewer pixels than it covers, by the picture's resolution. Along those its
    /// coordinates run between the centres of its outer pixels, so that its edges keep their colour rather than fade
    /// into the gutter as they are stretched.
    glm::bvec2 Reduced{false};

    /// From fractions of the picture, counted from its bottom left, to a vertex's U and V.
    glm::vec2 Coordinates(glm::vec2 fraction) const;
};

/// Keeps pictures in the back end at the sizes shown. While a size is changing the nearest raster is stretched; once it
/// has held for a few frames a worker thread makes the exact one, a few such at a time. What is no longer shown is let
/// go in time: rasters asked for ahead once the budget needs their room, others once more than a screenful of them lies
/// unused, a large one that only stood in as soon as one of nearly its size has arrived, and one that a picture
/// outgrew as soon as it is shown at just a size well above it.
class PictureCache {
public:
    explicit PictureCache(RenderBackend& backend) : backend(backend) {}
    ~PictureCache();

    /// Takes in finished rasters and lets go of those that have long been unused.
    void BeginFrame();
    /// The raster to draw for a picture that covers `size` pixels. `unscaled` is what it would cover at scale 1, where
    /// a growing picture is likely to stop. The pixels are only sure to be there after `FinishFrame`.
    Raster Show(const std::shared_ptr<const Picture>& picture, glm::vec2 size, glm::vec2 unscaled);
    /// Waits for the rasters that this frame cannot do without; they have been made side by side.
    void FinishFrame();
    /// Whether `FinishFrame` will wait for any.
    bool Awaits() const;

    /// The texture that a camera draws into. It has the size `guess` until it has been shown.
    Raster TargetOf(const std::shared_ptr<const Picture>& picture, glm::vec2 guess);

    /// Rasterises in the background, a few pictures at a time, what will soon be shown at this size. True once that
    /// raster is made, so that showing the picture at this size keeps no frame waiting; a picture that is not a vector
    /// one never does.
    bool Warm(const std::shared_ptr<const Picture>& picture, glm::vec2 size);
    /// Waits for all rasters that have been asked for.
    void FinishAll();
    /// For a picture that will not be shown again for a while: lets go of its rasters that the last frame did not show,
    /// warmed ones too, and of the others once they are no longer shown.
    void LetGo(const std::shared_ptr<const Picture>& picture);

    /// Whether the picture's last raster came out without a transparent pixel, so that it hides what lies under it.
    bool IsOpaque(const std::shared_ptr<const Picture>& picture) const;

    /// Whether it keeps a raster of the picture, made or being made.
    bool Holds(const std::shared_ptr<const Picture>& picture) const { return RastersHeld(picture) > 0; }
    /// How many sizes of the picture it keeps, made or being made.
    std::size_t RastersHeld(const std::shared_ptr<const Picture>& picture) const;
    std::size_t RastersMade() const { return rastersMade; }
    std::size_t BytesHeld() const;

    /// A raster as a worker thread hands it over.
    struct Rasterised {
        Bitmap Pixels;
        std::string Failure;  ///< Why the picture could not be drawn; empty if it was.
    };

private:
    struct Slot {
        static constexpr std::size_t Never = std::numeric_limits<std::size_t>::max();

        PixelSize Size;
        std::size_t LastUsed = 0;
        TextureId Texture{};              ///< None while it waits for its turn to be made.
        std::future<Rasterised> Pending;  ///< Valid while it is being made.
        bool Needed = false;              ///< The frame waits for it.
        bool Foreseen = false;            ///< Asked for by `Warm`, and so kept for as long as the budget allows.
        bool Unwanted = false;            ///< Let go of by `LetGo` while it was shown: it goes once it is not.
        std::size_t LastExact = Never;    ///< The last frame that showed it at just its size.

        bool Started() const { return Texture != TextureId::None; }
        bool Ready() const { return Started() && !Pending.valid(); }
        /// Made, and not yet taken in.
        bool Arrived() const {
            return Pending.valid() && Pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        }
    };

    /// A size at which the picture was shown in every frame from `First` to `Last`.
    struct Showing {
        glm::vec2 Size;
        std::size_t First;
        std::size_t Last;
    };

    struct Entry {
        std::weak_ptr<const Picture> Source;
        std::vector<Slot> Slots;
        std::vector<Showing> Showings;
        bool Opaque = false;
    };

    Entry& EntryOf(const std::shared_ptr<const Picture>& picture);
    Showing NoteShowing(Entry& entry, glm::vec2 size);
    Raster ShowVector(Entry& entry, glm::vec2 size, glm::vec2 unscaled);
    Raster ShowBitmap(Entry& entry, const Bitmap& bitmap);
    Slot& SlotOf(Entry& entry, PixelSize size);
    Slot& Start(Entry& entry, PixelSize size);
    /// Starts the raster if few others are being made; otherwise it waits for its turn.
    void StartInTurn(Entry& entry, PixelSize size);
    void Upload(Entry& entry, Slot& slot);
    void StartWaiting();
    void FitTarget(Entry& entry);
    void Evict();
    void ReleaseReplaced(Entry& entry, PixelSize output);
    void ReleaseOutgrown(Entry& entry);
    void ReleaseUnwanted(Entry& entry);
    template <class Filter>
    void ReleaseStalest(Filter accepts);
    void Release(Entry& entry, std::size_t slot);
    void ReleaseAll(Entry& entry);

    RenderBackend& backend;
    std::unordered_map<const Picture*, Entry> entries;
    std::size_t frame = 0;
    std::size_t rastersMade = 0;
    std::size_t running = 0;
};

}  // namespace Motor
