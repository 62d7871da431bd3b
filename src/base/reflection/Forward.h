#pragma once

// All that a header needs in order to declare `static void Describe(Base::TypeBuilder<Thing>& type);`.
namespace Base {

class Type;
class TypeRegistry;
class Variant;

template <class T>
class TypeBuilder;

/// A class befriends this to let reflection use its private default constructor.
struct Access;

}  // namespace Base
