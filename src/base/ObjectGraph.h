#pragma once

#include "base/Bytes.h"
#include "base/Variant.h"

// Stores an object with everything it refers to, and brings it back as it was: shared objects stay shared, cycles
// stay cycles, and each object keeps its class. Only members visible to `Audience::Archives` are stored, by name, so
// a member added later keeps its default and one removed since is passed over. docs/formats.md gives the layout.
namespace Base::ObjectGraph {

/// Whether `Read` could build an object of this class: it is in the `TypeRegistry` and archives may make it.
bool CanStore(const Type& type);

/// Every class in the graph must be one that `CanStore`, so that what is written can be read back; otherwise raises
/// `InvalidOperationError`.
Bytes Write(const Variant& root);

/// Builds only classes that are in the `TypeRegistry` and constructible by archives. Owning pointers must be
/// `shared_ptr`. Raises `FormatError` for whatever is wrong with the bytes. Given a `rootClass`, it refuses a first
/// object that does not derive from it before building anything.
Variant Read(ByteView bytes, const Type* rootClass = nullptr);

}  // namespace Base::ObjectGraph
