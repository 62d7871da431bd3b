#pragma once

#include "base/reflection/Forward.h"

#include <array>
#include <string_view>

namespace Motor {

enum class AnisotropicFiltering { Off, PerTexture, Always };
enum class ShadowProjection { Close, Stable };
enum class SkinWeights { OneBone, TwoBones, FourBones };

void Describe(Base::TypeBuilder<AnisotropicFiltering>& type);
void Describe(Base::TypeBuilder<ShadowProjection>& type);
void Describe(Base::TypeBuilder<SkinWeights>& type);

/// What a quality level consists of. Flat, unlit scenes show only `TextureLimit`; the rest is kept as it is set.
struct QualitySettings {
    int TextureLimit = 0;  ///< Vector pictures are rasterised at their shown size halved this many times.
    int PixelLightCount = 0;
    Motor::AnisotropicFiltering AnisotropicFiltering = Motor::AnisotropicFiltering::Off;
    int AntiAliasing = 0;  ///< Samples.
    bool RealtimeReflectionProbes = false;
    bool BillboardsFaceCamera = false;
    Motor::ShadowProjection ShadowProjection = Motor::ShadowProjection::Stable;
    float ShadowDistance = 15;
    int ShadowCascades = 0;
    float ShadowCascade2Split = 1.0f / 3;
    std::array<float, 3> ShadowCascade4Split{1.0f / 15, 3.0f / 15, 7.0f / 15};
    Motor::SkinWeights SkinWeights = Motor::SkinWeights::OneBone;
    int VSyncCount = 0;
    float LodBias = 1;
    int MaxLodLevel = 0;
    int ParticleRaycastBudget = 4;
};

/// The quality levels, each with settings of its own, and the one in force.
class Quality {
public:
    static constexpr std::array<std::string_view, 3> LevelNames{"Low", "High", "Custom"};

    static Quality& Instance();

    int Level() const { return level; }
    /// Raises `RangeError` unless it is an index into `LevelNames`.
    void SetLevel(int index);
    QualitySettings& Settings() { return levels[static_cast<std::size_t>(level)]; }

private:
    std::array<QualitySettings, LevelNames.size()> levels{QualitySettings{.TextureLimit = 1}};
    int level = 1;
};

}  // namespace Motor
