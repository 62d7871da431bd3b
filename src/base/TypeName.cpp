/*
 * Makes readable names from the mangled ones of `type_info`: demangled, without anonymous
 * namespaces, and dotted.
 */
#include "base/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace Base {
namespace {

void ReplaceEach(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string TypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string name = readable ? readable.get() : type.name();
    ReplaceEach(name, "(anonymous namespace)::", "");
    ReplaceEach(name, "::", ".");
    return name;
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string name = TypeName(type);
    // Looks for the last dot before any `<`, so `Base.Ref<Ui.Button>` gives `Ref<Ui.Button>`. With
    // no dot, `npos + 1` wraps to 0 and the whole name stays.
    return name.substr(name.rfind('.', name.find('<')) + 1);
}

}  // namespace Base
