#include "engine/graphics/pictures/PictureCache.h"

#include "base/Arithmetic.h"
#include "base/Errors.h"
#include "base/threads/ThreadPool.h"
#include "engine/core/Log.h"
#include "engine/graphics/pictures/Codecs.h"
#include "engine/graphics/pictures/Picture.h"

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <span>

namespace Motor {
namespace {

constexpr std::size_t FramesToSettle = 2;
/// Rasters that no frame waits for are made a few at a time: a hand of cards that grows all at once would otherwise
/// hold a dozen rasters in memory together, each beside its texture.
constexpr std::size_t MostMadeAtOnce = 3;
constexpr std::size_t MostSizesKept = 4;

/// How far a raster is magnified before a larger one is started, and before the frame waits for that one.
constexpr float NoticeableStretch = 1.25f;
constexpr float UnbearableStretch = 3;

/// Unused rasters are kept until all together take this much: room for a deck, a backdrop and what lies on it.
std::size_t BudgetFor(PixelSize output) {
    return (std::size_t{12} << 20) + 4 * output.Area() * sizeof(Pixel);
}

/// Of the rasters that were shown and are not now, and were not asked for ahead, this much is kept: what has just left
/// the view, such as a card that flew off or a button's pressed look, is likely to come back, while a screen slid out
/// of sight or a backdrop covered up by another is not.
std::size_t LeftoversFor(PixelSize output) {
    return output.Area() * sizeof(Pixel);
}

PixelSize WholePixels(glm::vec2 size) {
    const auto side = [](float length) {
        constexpr float RoundingNoise = 0.05f;
        const int whole = Base::TruncateSaturating(std::ceil(length - RoundingNoise));
        return std::clamp(whole, 1, MaxPictureSide - 2 * Svg::Gutter);
    };
    return {side(size.x), side(size.y)};
}

/// The size of the raster that a picture shown at `size` needs, by its resolution.
glm::vec2 Reduce(const Svg& svg, glm::vec2 size) {
    const glm::vec2 share = svg.Resolution();
    return {share.x < 1 ? std::max(size.x * share.x, 1.0f) : size.x,
            share.y < 1 ? std::max(size.y * share.y, 1.0f) : size.y};
}

PixelSize WithGutter(PixelSize size) {
    return {size.Width + 2 * Svg::Gutter, size.Height + 2 * Svg::Gutter};
}

bool SameSize(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 difference = glm::abs(a - b);
    return std::max(difference.x, difference.y) < 0.01f;
}

float Stretch(PixelSize from, PixelSize to) {
    return std::max(1.0f * to.Width / from.Width, 1.0f * to.Height / from.Height);
}

/// Whether either raster could stand in for the other without the stretch showing.
bool NearlyAlike(PixelSize a, PixelSize b) {
    return Stretch(a, b) <= NoticeableStretch && Stretch(b, a) <= NoticeableStretch;
}

/// Lower is better. Shrinking a raster harms it less than magnifying it.
float Mismatch(PixelSize have, PixelSize wanted) {
    const float stretch = Stretch(have, wanted);
    return std::max(stretch * stretch * stretch, Stretch(wanted, have));
}

template <class Slots, class Filter>
auto* Nearest(Slots& slots, PixelSize wanted, Filter accepts) {
    decltype(slots.data()) best = nullptr;
    for (auto& slot : slots) {
        if (std::invoke(accepts, slot) && (!best || Mismatch(slot.Size, wanted) < Mismatch(best->Size, wanted)))
            best = &slot;
    }
    return best;
}

/// A large raster is drawn in bands side by side on worker threads: a backdrop drawn whole would be the last picture of
/// its screen to arrive by far. The last band to finish hands the raster over.
class BandedRaster {
public:
    static std::future<PictureCache::Rasterised> Start(std::weak_ptr<const Picture> source, PixelSize size) {
        const int bands = std::clamp(static_cast<int>(size.Area() / PixelsABand), 1, std::min(MostBands, size.Height));
        const auto raster = std::make_shared<BandedRaster>(std::move(source), size, bands);
        std::future<PictureCache::Rasterised> result = raster->done.get_future();
        for (int band = 0; band < bands; ++band) {
            const int top = size.Height * band / bands;
            const int rows = size.Height * (band + 1) / bands - top;
            if (!Base::ThreadPool::Instance().Post([raster, top, rows] { raster->Draw(top, rows); }))
                raster->Draw(top, rows);
        }
        return result;
    }

    BandedRaster(std::weak_ptr<const Picture> source, PixelSize size, int bands)
        : source(std::move(source)), size(size), left(bands) {}

private:
    static constexpr std::size_t PixelsABand = 1 << 18;
    static constexpr int MostBands = 4;

    // A failure goes as text: an exception made on this thread and read on another would be let go by whichever
    // holds it last.
    void Draw(int top, int rows) {
        // A backdrop's pixels take the system a few milliseconds to clear, which the thread that asked for them has
        // better things to do with.
        std::call_once(made, [this] { pixels = Bitmap(WithGutter(size)); });
        try {
            if (const auto picture = source.lock())
                std::get<Svg>(picture->Content).RasteriseRows(pixels, top, rows);
        } catch (const std::exception& error) {
            const std::scoped_lock lock(failing);
            if (failure.empty())
                failure = error.what();
        }
        if (left.fetch_sub(1, std::memory_order_acq_rel) == 1)
            done.set_value({std::move(pixels), std::move(failure)});
    }

    std::weak_ptr<const Picture> source;
    PixelSize size;
    std::once_flag made;
    Bitmap pixels;  ///< Made by the first band to start; each band draws only its own rows.
    std::atomic<int> left;
    std::mutex failing;
    std::string failure;
    std::promise<PictureCache::Rasterised> done;
};

bool IsTarget(const std::weak_ptr<const Picture>& source) {
    const auto picture = source.lock();
    return picture && std::holds_alternative<Picture::Target>(picture->Content);
}

bool WhollyOpaque(const Bitmap& bitmap, int gutter) {
    for (int y = gutter; y < bitmap.Size.Height - gutter; ++y) {
        const auto row = std::span(&bitmap.At(gutter, y), static_cast<std::size_t>(bitmap.Size.Width - 2 * gutter));
        if (!std::ranges::all_of(row, [](const Pixel& pixel) { return pixel.A == 255; }))
            return false;
    }
    return true;
}

}  // namespace

glm::vec2 Raster::Coordinates(glm::vec2 fraction) const {
    const glm::vec2 size(Size.Width, Size.Height);
    const glm::vec2 gutter(static_cast<float>(Gutter));
    const glm::vec2 inset(Reduced.x ? 0.5f : 0, Reduced.y ? 0.5f : 0);
    const glm::vec2 at = gutter + inset + glm::vec2(fraction.x, 1 - fraction.y) * (size - 2.0f * inset);
    return glm::clamp(at / (size + 2.0f * gutter), 0.0f, 1.0f);
}

PictureCache::~PictureCache() {
    for (auto& [picture, entry] : entries)
        ReleaseAll(entry);
}

void PictureCache::BeginFrame() {
    const PixelSize output = backend.OutputSize();
    for (auto it = entries.begin(); it != entries.end();) {
        Entry& entry = it->second;
        if (entry.Source.expired()) {
            ReleaseAll(entry);
            it = entries.erase(it);
            continue;
        }
        ReleaseReplaced(entry, output);
        ReleaseOutgrown(entry);
        ReleaseUnwanted(entry);
        for (Slot& slot : entry.Slots) {
            if (slot.Arrived())
                Upload(entry, slot);
        }
        std::erase_if(entry.Showings, [this](const Showing& showing) { return showing.Last != frame; });
        if (!entry.Showings.empty() && IsTarget(entry.Source))
            FitTarget(entry);
        ++it;
    }
    Evict();
    ++frame;
}

Raster PictureCache::Show(const std::shared_ptr<const Picture>& picture, glm::vec2 size, glm::vec2 unscaled) {
    Entry& entry = EntryOf(picture);
    if (const auto* svg = std::get_if<Svg>(&picture->Content)) {
        Raster raster = ShowVector(entry, Reduce(*svg, size), Reduce(*svg, unscaled));
        raster.Reduced = glm::lessThan(svg->Resolution(), glm::vec2(1));
        return raster;
    }
    if (const auto* bitmap = std::get_if<Bitmap>(&picture->Content))
        return ShowBitmap(entry, *bitmap);
    NoteShowing(entry, size);
    Raster raster = TargetOf(picture, size);
    raster.Exact = raster.Size == WholePixels(size);
    return raster;
}

void PictureCache::FinishFrame() {
    for (auto& [picture, entry] : entries) {
        for (Slot& slot : entry.Slots) {
            if (std::exchange(slot.Needed, false) && slot.Pending.valid())
                Upload(entry, slot);
        }
    }
    StartWaiting();
}

bool PictureCache::Awaits() const {
    return std::ranges::any_of(entries, [](const auto& item) {
        return std::ranges::any_of(item.second.Slots,
                                   [](const Slot& slot) { return slot.Needed && slot.Pending.valid(); });
    });
}

Raster PictureCache::TargetOf(const std::shared_ptr<const Picture>& picture, glm::vec2 guess) {
    Entry& entry = EntryOf(picture);
    if (entry.Slots.empty()) {
        const PixelSize size = WholePixels(guess);
        entry.Slots.push_back({size, frame, backend.CreateTexture(size, RenderBackend::TextureUse::Target)});
    }
    return {entry.Slots.front().Texture, entry.Slots.front().Size};
}

bool PictureCache::Warm(const std::shared_ptr<const Picture>& picture, glm::vec2 size) {
    const auto* svg = std::get_if<Svg>(&picture->Content);
    if (!svg)
        return true;
    Slot& slot = SlotOf(EntryOf(picture), WholePixels(Reduce(*svg, size)));
    slot.Foreseen = true;
    slot.Unwanted = false;
    StartWaiting();
    // One that has arrived is taken in at the start of the next frame, before anything is shown.
    return slot.Ready() || slot.Arrived();
}

void PictureCache::FinishAll() {
    for (StartWaiting(); running > 0; StartWaiting()) {
        for (auto& [picture, entry] : entries) {
            for (Slot& slot : entry.Slots) {
                if (slot.Pending.valid())
                    Upload(entry, slot);
            }
        }
    }
}

void PictureCache::LetGo(const std::shared_ptr<const Picture>& picture) {
    const auto found = entries.find(picture.get());
    if (found == entries.end() || found->second.Source.expired())
        return;
    Entry& entry = found->second;
    if (IsTarget(entry.Source))
        return;
    for (Slot& slot : entry.Slots) {
        slot.Foreseen = false;
        slot.Unwanted = true;
    }
    ReleaseUnwanted(entry);
}

bool PictureCache::IsOpaque(const std::shared_ptr<const Picture>& picture) const {
    // An entry whose picture is gone may have been left by another at the same address.
    const auto found = entries.find(picture.get());
    return found != entries.end() && !found->second.Source.expired() && found->second.Opaque;
}

std::size_t PictureCache::RastersHeld(const std::shared_ptr<const Picture>& picture) const {
    const auto found = entries.find(picture.get());
    if (found == entries.end() || found->second.Source.expired())
        return 0;
    return static_cast<std::size_t>(std::ranges::count_if(found->second.Slots, &Slot::Started));
}

std::size_t PictureCache::BytesHeld() const {
    std::size_t pixels = 0;
    for (const auto& [picture, entry] : entries) {
        for (const Slot& slot : entry.Slots)
            pixels += slot.Started() ? slot.Size.Area() : 0;
    }
    return pixels * sizeof(Pixel);
}

PictureCache::Entry& PictureCache::EntryOf(const std::shared_ptr<const Picture>& picture) {
    Entry& entry = entries[picture.get()];
    if (entry.Source.expired()) {  // New, or left by a picture that had the same address.
        ReleaseAll(entry);
        entry.Source = picture;
    }
    return entry;
}

PictureCache::Showing PictureCache::NoteShowing(Entry& entry, glm::vec2 size) {
    const auto same = std::ranges::find_if(entry.Showings, [&](const Showing& s) { return SameSize(s.Size, size); });
    Showing& showing = same != entry.Showings.end() ? *same : entry.Showings.emplace_back(Showing{size, frame, frame});
    showing.Last = frame;
    return showing;
}

Raster PictureCache::ShowVector(Entry& entry, glm::vec2 size, glm::vec2 unscaled) {
    const PixelSize wanted = WholePixels(size);
    const bool appears = entry.Showings.empty() || entry.Showings.front().First == frame;
    const std::size_t framesHeld = frame - NoteShowing(entry, size).First;

    // A raster that this frame may have to wait for is started at once. One that would only sharpen what is drawn
    // waits for its turn, and counts as coming meanwhile.
    const Slot* drawable = Nearest(entry.Slots, wanted, &Slot::Started);
    const float stretch = drawable ? Stretch(drawable->Size, wanted) : 0;
    const bool urgent = !drawable || stretch > UnbearableStretch || (appears && stretch > NoticeableStretch);
    const Slot* coming = urgent ? drawable : Nearest(entry.Slots, wanted, [](const Slot&) { return true; });
    const auto make = [&](PixelSize pixels) {
        if (urgent)
            Start(entry, pixels);
        else
            StartInTurn(entry, pixels);
    };
    if (!drawable || framesHeld >= FramesToSettle || (appears && stretch > NoticeableStretch))
        make(wanted);
    else if (Stretch(coming->Size, wanted) > NoticeableStretch)
        make(WholePixels(glm::max(size, glm::min(unscaled, 2.0f * size))));

    Slot* best = Nearest(entry.Slots, wanted, &Slot::Ready);
    if (!best || Stretch(best->Size, wanted) > UnbearableStretch) {
        best = Nearest(entry.Slots, wanted, &Slot::Started);
        best->Needed = true;
    }
    best->LastUsed = frame;
    if (best->Size == wanted)
        best->LastExact = frame;
    return {best->Texture, best->Size, Svg::Gutter, best->Size == wanted && (appears || framesHeld > 0)};
}

Raster PictureCache::ShowBitmap(Entry& entry, const Bitmap& bitmap) {
    Slot& slot = SlotOf(entry, bitmap.Size);
    if (!slot.Started()) {
        slot.Texture = backend.CreateTexture(bitmap.Size, RenderBackend::TextureUse::Picture);
        backend.WriteTexture(slot.Texture, 0, 0, bitmap);
        entry.Opaque = WhollyOpaque(bitmap, 0);
    }
    return {slot.Texture, slot.Size};
}

PictureCache::Slot& PictureCache::SlotOf(Entry& entry, PixelSize size) {
    const auto found = std::ranges::find(entry.Slots, size, &Slot::Size);
    Slot& slot = found != entry.Slots.end() ? *found : entry.Slots.emplace_back(Slot{size});
    slot.LastUsed = frame;
    return slot;
}

void PictureCache::StartInTurn(Entry& entry, PixelSize size) {
    if (!SlotOf(entry, size).Started() && running < MostMadeAtOnce)
        Start(entry, size);
}

PictureCache::Slot& PictureCache::Start(Entry& entry, PixelSize size) {
    Slot& slot = SlotOf(entry, size);
    if (slot.Started())
        return slot;
    // The raster is under way while the driver makes room for it, which for a backdrop takes a few milliseconds.
    slot.Pending = BandedRaster::Start(entry.Source, size);
    slot.Texture = backend.CreateTexture(WithGutter(size), RenderBackend::TextureUse::Picture);
    ++running;
    ++rastersMade;
    return slot;
}

void PictureCache::Upload(Entry& entry, Slot& slot) {
    --running;
    const auto picture = entry.Source.lock();
    const Rasterised raster = slot.Pending.get();
    if (!raster.Failure.empty()) {
        Log::Error("Cannot draw the picture " + (picture ? picture->Name : "") + ": " + raster.Failure);
        backend.WriteTexture(slot.Texture, 0, 0, Bitmap(WithGutter(slot.Size)));
        entry.Opaque = false;
        return;
    }
    backend.WriteTexture(slot.Texture, 0, 0, raster.Pixels);
    entry.Opaque = WhollyOpaque(raster.Pixels, Svg::Gutter);
}

void PictureCache::StartWaiting() {
    // A sharper raster of what is shown goes before one asked for ahead.
    for (const bool foreseen : {false, true}) {
        for (auto& [picture, entry] : entries) {
            for (const Slot& slot : entry.Slots) {
                if (running < MostMadeAtOnce && !slot.Started() && slot.Foreseen == foreseen && !entry.Source.expired())
                    Start(entry, slot.Size);
            }
        }
    }
}

void PictureCache::FitTarget(Entry& entry) {
    const Showing& oldest = entry.Showings.front();
    if (frame > oldest.First && entry.Slots.front().Size != WholePixels(oldest.Size)) {
        ReleaseAll(entry);
        TargetOf(entry.Source.lock(), oldest.Size);
    }
}

void PictureCache::Evict() {
    const auto idle = [this](const Slot& slot) { return slot.Ready() && slot.LastUsed < frame; };
    const auto leftover = [&](const Slot& slot) { return idle(slot) && !slot.Foreseen; };
    std::size_t leftovers = 0;
    for (auto& [picture, entry] : entries) {
        if (entry.Slots.size() > MostSizesKept) {
            const auto oldest = std::ranges::min_element(
                entry.Slots, {}, [&](const Slot& slot) { return idle(slot) ? slot.LastUsed : frame; });
            if (idle(*oldest))
                Release(entry, static_cast<std::size_t>(oldest - entry.Slots.begin()));
        }
        for (const Slot& slot : entry.Slots)
            leftovers += leftover(slot) ? slot.Size.Area() * sizeof(Pixel) : 0;
    }

    // One raster a frame is enough to keep up, and spreads the work.
    const PixelSize output = backend.OutputSize();
    if (BytesHeld() > BudgetFor(output))
        ReleaseStalest(idle);
    else if (leftovers > LeftoversFor(output))
        ReleaseStalest(leftover);
}

void PictureCache::ReleaseReplaced(Entry& entry, PixelSize output) {
    // A backdrop whose size wavers while its screen slides in settles a little larger or smaller than it was first
    // drawn. Its first raster then stands in until the exact one arrives, and goes before that one is written: kept
    // among the leftovers, it alone would take about a screenful, and for a moment there would be three. A small
    // picture keeps its near sizes, which cost little and spare it a raster each time it goes back to one.
    const auto replaced = [&](std::size_t slot) {
        const Slot& old = entry.Slots[slot];
        const auto later = std::span(entry.Slots).subspan(slot + 1);
        return old.Ready() && old.LastExact != frame && 4 * old.Size.Area() >= output.Area() &&
               std::ranges::any_of(later, [&](const Slot& newer) {
                   return (newer.Ready() || newer.Arrived()) && NearlyAlike(newer.Size, old.Size);
               });
    };
    for (std::size_t slot = entry.Slots.size(); slot-- > 0;) {
        if (replaced(slot))
            Release(entry, slot);
    }
}

void PictureCache::ReleaseOutgrown(Entry& entry) {
    // A picture that grows into place, such as a card dealt into the hand, leaves a raster at each size where it paused
    // on the way. Once it is shown at just a size well above one of those, the raster shown stands in for it without
    // a blur, shrunk, should the picture go back to that size, and until the exact one is made again.
    const auto outgrown = [&](const Slot& small) {
        return small.Ready() && !small.Foreseen && small.LastUsed < frame &&
               std::ranges::any_of(entry.Slots, [&](const Slot& large) {
                   return large.Ready() && large.LastExact == frame && large.Size.Width >= small.Size.Width &&
                          large.Size.Height >= small.Size.Height && !NearlyAlike(large.Size, small.Size);
               });
    };
    for (std::size_t slot = entry.Slots.size(); slot-- > 0;) {
        if (outgrown(entry.Slots[slot]))
            Release(entry, slot);
    }
}

void PictureCache::ReleaseUnwanted(Entry& entry) {
    for (std::size_t slot = entry.Slots.size(); slot-- > 0;) {
        if (entry.Slots[slot].Unwanted && entry.Slots[slot].LastUsed < frame)
            Release(entry, slot);
    }
}

template <class Filter>
void PictureCache::ReleaseStalest(Filter accepts) {
    // Of rasters unused for as long, the largest goes first.
    const auto staler = [](const Slot& a, const Slot& b) {
        return std::pair(a.LastUsed, b.Size.Area()) < std::pair(b.LastUsed, a.Size.Area());
    };
    Entry* owner = nullptr;
    const Slot* stalest = nullptr;
    for (auto& [picture, entry] : entries) {
        if (IsTarget(entry.Source))
            continue;
        for (const Slot& slot : entry.Slots) {
            if (accepts(slot) && (!stalest || staler(slot, *stalest))) {
                owner = &entry;
                stalest = &slot;
            }
        }
    }
    if (owner)
        Release(*owner, static_cast<std::size_t>(stalest - owner->Slots.data()));
}

void PictureCache::Release(Entry& entry, std::size_t slot) {
    running -= entry.Slots[slot].Pending.valid() ? 1 : 0;
    backend.DestroyTexture(entry.Slots[slot].Texture);
    entry.Slots.erase(entry.Slots.begin() + static_cast<std::ptrdiff_t>(slot));
}

void PictureCache::ReleaseAll(Entry& entry) {
    while (!entry.Slots.empty())
        Release(entry, entry.Slots.size() - 1);
}

}  // namespace Motor
