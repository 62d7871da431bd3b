#pragma once

#include "base/Variant.h"

#include <any>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Base {

/// Who may see a member, or make an object of a class. Nothing is open to anybody unless it says so.
enum class Audience : std::uint8_t {
    Nobody = 0,
    Templates = 1 << 0,    ///< Scene and template files, and the copying of scene objects.
    Messages = 1 << 1,     ///< Named messages and delayed calls.
    Archives = 1 << 2,     ///< The object-graph serializer.
    Saves = 1 << 3,        ///< The save system's serializer.
    Expressions = 1 << 4,  ///< Formulas and statement programs.
    Console = 1 << 5,      ///< The design console's editors.
    Anybody = 0xFF,
};

constexpr Audience operator|(Audience left, Audience right) {
    return Audience(static_cast<std::uint8_t>(left) | static_cast<std::uint8_t>(right));
}

constexpr bool Overlap(Audience left, Audience right) {
    return (static_cast<std::uint8_t>(left) & static_cast<std::uint8_t>(right)) != 0;
}

/// Names a type without describing it yet, so that classes can refer to each other.
using LazyType = const Type& (*)();

/// Values of any type attached to a class or a member, for whichever consumer knows that type.
class Markers {
public:
    void Add(std::any marker) { markers.push_back(std::move(marker)); }

    template <class Marker>
    const Marker* Find() const {
        for (const std::any& marker : markers)
            if (const auto* found = std::any_cast<Marker>(&marker))
                return found;
        return nullptr;
    }

private:
    std::vector<std::any> markers;
};

/// Marks a numeric member with the bounds that editors offer.
struct ValueRange {
    float Min;
    float Max;
};

/// A field or a property. Containers and plain structures are read as copies: to edit one, read, change and write it.
struct Member {
    std::string Name;
    Audience VisibleTo;
    const Type* DeclaringType;
    LazyType ValueType;
    bool IsProperty;
    std::function<Variant(void* object)> Getter;
    std::function<void(void* object, const Variant& value)> Setter;  ///< Empty for a read-only member.
    Base::Markers Markers;

    bool CanSet() const { return Setter != nullptr; }
    Variant Get(const ObjectRef& object) const;

    /// Converts the value to the member's type, or raises `CastError`.
    void Set(const ObjectRef& object, const Variant& value) const;
};

struct Method {
    std::string Name;
    Audience VisibleTo;
    const Type* DeclaringType;
    LazyType ResultType;
    std::vector<LazyType> Parameters;
    std::function<Variant(void* object, std::span<const Variant> arguments)> Invoker;

    /// Converts each argument to its parameter's type, or raises `CastError`. Gives none if there is no result.
    Variant Invoke(const ObjectRef& object, std::span<const Variant> arguments = {}) const;
};

}  // namespace Base
