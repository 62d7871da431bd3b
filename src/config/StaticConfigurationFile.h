#pragma once

#include "base/Variant.h"

#include <string>
#include <string_view>

namespace Zarel::Config {

/// The unsigned property list, built into the program, that describes its currencies and default items.
class StaticConfigurationFile {
public:
    static constexpr std::string_view FileName = "staticconfig.plist";

    /// The root of that file, read on first use, which must be on the main thread. Null while there is no such file.
    static Base::DictionaryPtr StaticConfig();

    explicit StaticConfigurationFile(const std::string& resourceName);

    Base::DictionaryPtr Configuration;  ///< Null if there is no such resource.
};

}  // namespace Zarel::Config
