/*
 * Sums the playing voices and the music stream into 16-bit stereo. Play, Stop and the volume
 * setters only change the slots and settings, which Mix reads the next time the device asks for
 * samples. Mix works through a fixed buffer in parts, moving each voice's own position on as it
 * goes.
 */
#include "engine/desktop/Mixer.h"

#include "base/Arithmetic.h"

#include <algorithm>

namespace Motor {

void Mixer::Play(AudioDevice::Voice voice, std::shared_ptr<const Sound> sound, float volume, bool loop) {
    const auto free = std::ranges::find(slots, false, &Slot::Playing);
    // Orders one-shots before loops, as false sorts before true, and then lower voice numbers
    // first. With loop 3 and one-shots 7 and 9, it is 7 that gives way. This finds the oldest only
    // while callers number their voices upwards.
    const auto worth = [](const Slot& slot) { return std::pair(slot.Loop, slot.Voice); };
    Slot& slot = free != slots.end() ? *free : *std::ranges::min_element(slots, {}, worth);
    // The reference to the slot's former sound is let go here, not in Mix.
    slot = {voice, std::move(sound), 0, volume, loop, true};
}

bool Mixer::Playing(AudioDevice::Voice voice) const {
    return std::ranges::any_of(slots, [&](const Slot& slot) { return slot.Playing && slot.Voice == voice; });
}

void Mixer::Stop(AudioDevice::Voice voice) {
    if (Slot* const slot = SlotOf(voice))
        slot->Playing = false;
}

void Mixer::SetVolume(AudioDevice::Voice voice, float volume) {
    if (Slot* const slot = SlotOf(voice))
        slot->Volume = volume;
}

std::unique_ptr<MusicStream> Mixer::SetStream(std::unique_ptr<MusicStream> value, float volume) {
    streamVolume = volume;
    // The old stream goes back to the caller, who can destroy it after releasing any lock.
    return std::exchange(stream, std::move(value));
}

void Mixer::Mix(std::span<std::int16_t> stereo) {
    // Most of the time nothing plays, as while the player thinks; that costs nothing.
    const bool streaming = stream && !stream->Ended();
    if (paused || (!streaming && std::ranges::none_of(slots, &Slot::Playing))) {
        std::ranges::fill(stereo, std::int16_t{0});
        return;
    }
    // A request for 2048 samples takes two parts of 1024. The buffer's size must stay even, or a
    // part would split a left and right pair.
    for (std::size_t at = 0; at < stereo.size(); at += sum.size()) {
        const std::span<std::int16_t> part = stereo.subspan(at, std::min(sum.size(), stereo.size() - at));
        const std::span<float> summed = std::span(sum).first(part.size());
        std::ranges::fill(summed, 0.0f);
        for (Slot& slot : slots)
            if (slot.Playing)
                AddVoice(slot, summed);
        if (streaming)
            stream->AddTo(summed, streamVolume * masterVolume);
        // The sums are in 16-bit units already, so two voices at 30000 make 60000, which is held
        // to 32767.
        std::ranges::transform(summed, part.begin(),
                               [](float sample) { return Base::RoundSaturating<std::int16_t>(sample); });
    }
}

Mixer::Slot* Mixer::SlotOf(AudioDevice::Voice voice) {
    const auto found = std::ranges::find(slots, voice, &Slot::Voice);
    // Unused slots carry None and finished ones keep their old number, so neither test can be left
    // out.
    return voice != AudioDevice::Voice::None && found != slots.end() && found->Playing ? &*found : nullptr;
}

void Mixer::AddVoice(Slot& slot, std::span<float> stereo) const {
    const std::vector<std::int16_t>& samples = slot.Sound->Samples;
    const auto channels = static_cast<std::size_t>(slot.Sound->Channels);
    const std::size_t frames = samples.size() / channels;
    const float gain = slot.Volume * masterVolume;
    for (std::size_t out = 0; out < stereo.size(); out += 2) {
        if (slot.Frame >= frames) {
            // A loop without any frames ends here too, as going back to 0 would read past its
            // samples.
            if (!slot.Loop || frames == 0) {
                slot.Playing = false;
                return;
            }
            slot.Frame = 0;
        }
        const std::size_t in = slot.Frame++ * channels;
        stereo[out] += gain * samples[in];
        // With one channel this is the same sample again, so mono sounds on both sides; with two
        // it is the right one.
        stereo[out + 1] += gain * samples[in + channels - 1];
    }
    // A one-shot whose last frame fell at the end of this part is finished now, which frees its
    // slot without another pass.
    slot.Playing = slot.Loop || slot.Frame < frames;
}

}  // namespace Motor
