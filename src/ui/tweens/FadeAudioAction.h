#pragma once

#include "engine/audio/AudioSource.h"
#include "ui/tweens/LevelTween.h"

namespace Zarel::Ui {

/// Changes the volume of an audio source.
class FadeAudioAction final : public LevelTween<Motor::AudioSource> {
public:
    FadeAudioAction(TargetRef source, float duration, Channel controlPoints, LivePoint livePoint)
        : LevelTween(std::move(source), duration, std::move(controlPoints), livePoint) {}

    FadeAudioAction(TargetRef source, float duration, float startVolume, float endVolume)
        : LevelTween(std::move(source), duration, {startVolume, endVolume}, LivePoint::None) {}

    /// From the volume that it finds when it starts.
    FadeAudioAction(TargetRef source, float duration, float endVolume)
        : LevelTween(std::move(source), duration, {endVolume, endVolume}, LivePoint::First) {}

    /// Sets the volume when it is reached.
    FadeAudioAction(TargetRef source, float volume) : LevelTween(std::move(source), 0, {volume}, LivePoint::None) {}

private:
    float Level(Motor::AudioSource& source) const override { return source.Volume(); }
    void SetLevel(Motor::AudioSource& source, float volume) override { source.SetVolume(volume); }
};

}  // namespace Zarel::Ui
