#pragma once

#include "engine/resources/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace Motor {

class AssetStore;

/// One object of a template and all below it, with includes and overrides worked in but values not yet interpreted.
struct Blueprint {
    struct Setting {
        std::string Field;
        Json Value;
        std::string File;  ///< Where it was written,
        int Depth = 0;     ///< and how far below that file's root.
    };

    /// A component. Its key, like an object's, may end in "#" and anything, to tell it from others of its name.
    struct Part {
        std::string Key;
        std::string File;
        std::vector<Setting> Settings;
    };

    /// Reads a template, and from `store` or the built-in resources those it includes. A mistake raises `FormatError`.
    static Blueprint Read(const Json& root, const std::string& file, const std::string& name, AssetStore& store);

    std::string Key;
    std::string Tag;
    std::optional<int> Layer;  ///< None to take the parent's.
    bool Active = true;
    std::vector<Part> Parts;
    std::vector<Blueprint> Children;
};

/// While one lasts, each file that blueprints include is read and parsed once: the templates of a scene include the
/// same few, such as a button or a label, many times over. Scopes nest; the files are let go when the outermost ends.
class SharedIncludes {
public:
    SharedIncludes();
    ~SharedIncludes();
    SharedIncludes(const SharedIncludes&) = delete;
    SharedIncludes& operator=(const SharedIncludes&) = delete;
};

/// A key without its "#" ending.
std::string NameInKey(std::string_view key);

/// Raises `FormatError` in the form that all mistakes in templates take. `field` may be empty.
[[noreturn]] void RaiseTemplateError(std::string_view file, std::string_view object, std::string_view field,
                                     std::string_view reason);

}  // namespace Motor
