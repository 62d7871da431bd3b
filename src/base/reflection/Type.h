#pragma once

#include "base/reflection/Member.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Base {

/// What is known of a C++ type at run time. There is one for each type, from `TypeOf<T>()`, and it never changes.
class Type {
public:
    /// The sort of type, which also says how its values look as a `Variant`.
    enum class Category {
        Void,
        Any,       ///< `Variant` itself.
        Scalar,    ///< A truth value, number, text, byte array or date, as `ScalarKind` says.
        Enum,      ///< An `EnumValue`.
        Optional,  ///< None, or an `Element`.
        List,      ///< A vector, array or set: a list of `Element`.
        Map,       ///< From `Key` to `Element`: a dictionary for text keys, otherwise a list of [key, value] lists.
        Pointer,   ///< None, or an object whose class is `Element` or derives from it.
        Class,     ///< An object.
    };

    struct BaseClass {
        const Type* Class;
        void* (*Upcast)(void* derived);
    };

    struct Enumerator {
        std::string Name;
        std::int64_t Number;
    };

    Type(const std::type_info& info, void (*describe)(Type&));
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    /// The type behind a `typeid`, or null if `TypeOf` has never been asked for it.
    static const Type* Of(const std::type_info& info);

    const std::type_info& Info;
    std::string Name;  ///< "Zarel.Ui.Button"
    Category Sort = Category::Class;
    Base::Markers Markers;

    Variant::Kind ScalarKind = Variant::Kind::None;
    LazyType Key = nullptr;
    LazyType Element = nullptr;
    std::optional<std::size_t> FixedLength;  ///< Of an array.
    bool Nullable = false;                   ///< Whether none converts to it.
    bool Owning = false;                     ///< Whether a pointer keeps its object alive.

    /// What the type itself declares, in the order of its description.
    std::vector<BaseClass> Bases;
    std::vector<Member> Members;
    std::vector<Method> Methods;
    std::vector<Enumerator> Enumerators;

    Audience ConstructibleBy = Audience::Nobody;
    std::shared_ptr<void> (*MakeShared)() = nullptr;
    void* (*MakeUnowned)() = nullptr;
    std::string (*Print)(const void* object) = nullptr;
    const std::type_info& (*DynamicInfo)(const void* object) = nullptr;  ///< Set for a polymorphic class.

    /// The name without its scopes: "Button".
    std::string_view ShortName() const;

    /// Whether this is `other` or derives from it.
    bool IsA(const Type& other) const;

    /// An object of this type as its base `wanted`, or null if that is no base.
    void* Upcast(void* object, const Type& wanted) const;

    /// Inherited members and methods count; those of the derived class come first.
    const Member* FindMember(std::string_view name, Audience asker) const;
    std::vector<const Member*> AllMembers(Audience asker) const;
    const Method* FindMethod(std::string_view name, Audience asker) const;
    std::vector<const Method*> AllMethods(Audience asker) const;

    bool CanCreate(Audience asker) const { return Overlap(ConstructibleBy, asker); }

    /// A new object. Raises `InvalidOperationError` unless the class lets the asker make one.
    ObjectRef Create(Audience asker) const;

    /// The same for a single owner who knows it by a base with a virtual destructor. Defined in base/Reflection.h.
    template <class Owner>
    std::unique_ptr<Owner> CreateUnique(Audience asker) const;

    /// Zero, false, an empty text or container, or none for what can be null; a new object if the asker may make one.
    Variant DefaultValue(Audience asker) const;

    /// The value of an enumeration from one of its own values, an enumerator's exact name, or any number.
    std::optional<EnumValue> ToEnum(const Variant& value) const;

    /// The enumerator's name, or the number if there is none.
    std::string EnumText(std::int64_t number) const;

    /// The object's own `ToString()`, or else this type's name.
    std::string TextOf(const ObjectRef& object) const;

    bool operator==(const Type& other) const { return this == &other; }

private:
    void* CreateAs(const Type& owner, Audience asker) const;
};

}  // namespace Base
