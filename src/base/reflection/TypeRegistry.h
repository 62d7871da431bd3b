#pragma once

#include "base/reflection/Converters.h"

#include <mutex>
#include <string_view>
#include <vector>

namespace Base {

/// The types that a file or a formula may name. Each layer adds its own in one `RegisterTypes` function.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    template <class... Types>
    void Add() {
        (Add(TypeOf<Types>()), ...);
    }

    /// Adding a type twice does nothing; two types of one name raise `ArgumentError`.
    void Add(const Type& type);

    /// The type of that full name, or else the only one of that short name; otherwise null.
    const Type* Find(std::string_view name) const;

    /// In the order they were added.
    std::vector<const Type*> All() const;

private:
    mutable std::mutex mutex;
    OrderedMap<std::string, const Type*> byName;
    OrderedMap<std::string, const Type*> byShortName;  ///< Null where several share one.
};

}  // namespace Base
