#pragma once

#include "base/Variant.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Zarel::Ondrel {

/// An object of one of the platform plug-in's classes, driven by the names of its methods.
class PluginObject {
public:
    virtual ~PluginObject() = default;

    virtual void Call(std::string_view method, const std::vector<Base::Variant>& arguments = {}) = 0;
    /// A method that answers yes or no.
    virtual bool CallBool(std::string_view method) = 0;
};

/// Makes objects of the plug-in's classes. The plug-in answers through named messages to scene objects of fixed names.
/// The desktop has no plug-in: its objects take every call and do nothing, and answer no.
class PluginBridge {
public:
    static PluginBridge& Instance();
    static std::unique_ptr<PluginBridge> CreateDefault();

    virtual ~PluginBridge() = default;

    /// A new object of the class, made without arguments.
    virtual std::unique_ptr<PluginObject> NewObject(std::string_view className) = 0;
};

}  // namespace Zarel::Ondrel
