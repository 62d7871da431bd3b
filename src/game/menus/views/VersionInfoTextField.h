#pragma once

#include "engine/scene/Component.h"

#include <string>

/// Writes the version line into the canvas text beside it.
class VersionInfoTextField final : public Motor::Component {
public:
    static void Describe(Base::TypeBuilder<VersionInfoTextField>& type);

    static constexpr std::string_view DefaultFormat = "Version {0} {1} (Build {2})";

    /// Fills a format with the version, the store's name and the build number.
    static std::string VersionLine(std::string_view format, int buildNumber);

    std::string Format{DefaultFormat};

private:
    void Start() override;
};
