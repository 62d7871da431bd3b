/*
 * Reads a template's JSON, with the files it includes, into a tree of `Blueprint` objects.
 * `ApplyFile` fills in a file's parameters, and `Apply` puts an object's include in place before
 * its own keys. `Set` sends each key to a plain field, a component or a child, and children lead
 * back to `Apply`. A `Spot` goes along to tell where a failure lies, and one budget per read
 * bounds what the includes add up to.
 */
#include "engine/resources/templates/Blueprint.h"

#include "base/Errors.h"
#include "base/Limits.h"
#include "engine/resources/Resources.h"
#include "engine/resources/templates/Parameters.h"
#include "engine/scene/SceneObject.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

namespace Motor {
namespace {

constexpr int FormatVersion = 1;

/// Includes multiply: without a limit, a few small files could describe more than memory holds.
constexpr std::size_t MaxExpandedSize = std::size_t{16} << 20;

/// A place in a file.
struct Spot {
    std::string File;
    std::string Object;
    int Depth = 0;    ///< Below the file's root.
    int Nesting = 0;  ///< Objects and includes above, over all files.

    [[noreturn]] void Fail(std::string_view field, std::string_view reason) const {
        RaiseTemplateError(File, Object, field, reason);
    }

    // "Body" with the child "Arm" gives "Body/Arm", and both counters rise. An include differs: it
    // sets `Depth` back to 0 and raises only `Nesting`.
    Spot Below(std::string_view child) const {
        return {File, fmt::format("{}/{}", Object, child), Depth + 1, Nesting + 1};
    }
};

/// An included file as it was read.
struct Included {
    Json Root;
    std::size_t Size = 0;  ///< Of its text, which each inclusion spends of the budget.
};

/// The files included while a `SharedIncludes` lasts, by the store that was asked for them. Main thread only, as
/// stores are.
struct IncludeCache {
    // How many `SharedIncludes` are alive. At 0 nothing is looked up or added, and `Files` is
    // empty.
    int Scopes = 0;
    // A store is told by its address, so it must outlive the scope: another one at the same
    // address would be given its files.
    std::map<std::pair<const AssetStore*, std::string>, Included> Files;
};

IncludeCache& Cache() {
    static IncludeCache cache;
    return cache;
}

// The key is written in either case, which changes nothing for an element that was found. The
// reference holds only until the vector next grows or shrinks.
template <class Element>
Element& FindOrAdd(std::vector<Element>& elements, std::string Element::*key, std::string_view wanted) {
    const auto found = std::ranges::find(elements, wanted, key);
    Element& element = found != elements.end() ? *found : elements.emplace_back();
    element.*key = wanted;
    return element;
}

// Removing nothing is an error, so that a misspelt name is reported and not passed over.
template <class Element>
void Remove(std::vector<Element>& elements, std::string_view key, const Spot& spot) {
    if (std::erase_if(elements, [&](const Element& element) { return element.Key == key; }) == 0)
        spot.Fail(key, "null removes what an included template has, and it has no such thing");
}

// Merges fields into a component: those given replace earlier values, and the others stay. Null
// takes the whole component away.
void SetPart(Blueprint& object, std::string_view key, const Json& fields, const Spot& spot) {
    if (fields.is_null())
        return Remove(object.Parts, key, spot);
    if (!fields.is_object())
        spot.Fail(key, "expected the component's fields in braces");

    Blueprint::Part& part = FindOrAdd(object.Parts, &Blueprint::Part::Key, key);
    // The first file to mention a component stays its `File`, while each setting below carries the
    // file that set it last.
    if (part.File.empty())
        part.File = spot.File;
    for (const auto& [field, value] : fields.items())
        FindOrAdd(part.Settings, &Blueprint::Setting::Field, field) = {field, value, spot.File, spot.Depth};
}

/// A scale is one factor for x and y, or two, or all three; z is otherwise left at 1.
Json CompleteScale(Json scale) {
    // 2 becomes [2, 2, 1] and [2, 3] becomes [2, 3, 1]; anything else is returned as it came.
    if (scale.is_number())
        return {scale, scale, 1};
    if (scale.is_array() && scale.size() == 2)
        scale.push_back(1);
    return scale;
}

class Reader {
public:
    explicit Reader(AssetStore& store) : store(store) {}

    // `root` is a copy because it is changed here, while a cached tree must stay as it was read
    // for the next inclusion, which may bring other arguments.
    void ApplyFile(Blueprint& object, Json root, const Json& arguments, const Spot& spot) {
        if (!root.is_object())
            spot.Fail({}, "expected an object in braces");
        if (root.contains("version") && root["version"] != FormatVersion)
            spot.Fail("version", fmt::format("this program reads version {}", FormatVersion));
        // Left in, it would reach `Set`, which refuses it as an unknown setting.
        root.erase("version");
        try {
            FillParameters(root, arguments, budget);
        } catch (const Base::FormatError& error) {
            spot.Fail("parameters", error.what());
        }
        Apply(object, root, spot);
    }

private:
    void Apply(Blueprint& object, const Json& node, const Spot& spot) {
        // The count runs on over children and includes in all files, so a template that includes
        // itself is stopped here or by the budget before the stack runs out.
        if (spot.Nesting > Base::MaxNestingDepth)
            spot.Fail({}, "nested too deeply; does a template include itself?");
        if (!node.is_object())
            spot.Fail({}, "expected an object in braces");
        if (node.contains("include"))
            Include(object, node["include"], node.value("with", Json::object()), spot);
        else if (node.contains("with"))
            spot.Fail("with", "there is no \"include\" to give these to");

        // The include has been applied by now, so these keys win: with "layer" 3 in the included
        // file and 5 here, the object ends up with 5.
        for (const auto& [key, value] : node.items())
            if (key != "include" && key != "with")
                Set(object, key, value, spot);
    }

    void Include(Blueprint& object, const Json& name, const Json& arguments, const Spot& spot) {
        const std::string file = name.is_string() ? name.get<std::string>() + ".template" : std::string();
        // The included file is applied to this same object, not to a child, so its root keys
        // become the object's own.
        ApplyFile(object, Parsed(file, name, spot), arguments, {file, spot.Object, 0, spot.Nesting + 1});
    }

    /// An included file's tree, for which its size is spent of the budget each time.
    Json Parsed(const std::string& file, const Json& name, const Spot& spot) {
        IncludeCache& cache = Cache();
        // Names the store that was asked, even if `Resources` supplies the file in the end,
        // because another store may have a file of its own by that name.
        std::pair key(&store, file);
        if (cache.Scopes > 0)
            if (const auto known = cache.Files.find(key); known != cache.Files.end()) {
                // A cached tree costs as much as a fresh one, so whether a template fits the
                // budget doesn't depend on what was read before it.
                Spend(known->second.Size, file, spot);
                return known->second.Root;
            }

        // The given store goes first, so its file hides one of the same name in `Resources`.
        std::optional<Base::Bytes> text = store.ReadFile(file);
        if (!text)
            text = Resources::Store().ReadFile(file);
        if (!text)
            spot.Fail("include", "there is no template " + name.dump());
        Spend(text->size(), file, spot);
        Json root;
        try {
            root = ParseJson(Base::AsText(*text));
        } catch (const Base::FormatError& error) {
            spot.Fail("include", file + ": " + error.what());
        }
        if (cache.Scopes > 0)
            cache.Files.emplace(std::move(key), Included{root, text->size()});
        return root;
    }

    // Catches the budget's error to raise it again with the file and object that hold the include.
    void Spend(std::size_t size, const std::string& file, const Spot& spot) {
        try {
            budget.Spend(size);
        } catch (const Base::FormatError& error) {
            spot.Fail("include", file + ": " + error.what());
        }
    }

    void Set(Blueprint& object, const std::string& key, const Json& value, const Spot& spot) {
        // Hands `value` back so that a check and the conversion fit in one expression. `Fail`
        // throws, so a value that doesn't meet the check is never converted.
        const auto require = [&](bool met, std::string_view wanted) -> const Json& {
            if (!met)
                spot.Fail(key, fmt::format("expected {}", wanted));
            return value;
        };

        // "position", "rotation" and "scale" are short forms for fields of the "Transform"
        // component and merge into it as that key would.
        if (key == "tag")
            object.Tag = require(value.is_string(), "a text");
        else if (key == "layer")
            object.Layer = require(value.is_number_unsigned() && value < SceneObject::LayerCount, "0 to 31").get<int>();
        else if (key == "active")
            object.Active = require(value.is_boolean(), "true or false");
        else if (key == "position")
            SetPart(object, "Transform", {{"LocalPosition", value}}, spot);
        else if (key == "rotation")
            SetPart(object, "Transform", {{"LocalRotation", value}}, spot);
        else if (key == "scale")
            SetPart(object, "Transform", {{"LocalScale", CompleteScale(value)}}, spot);
        else if (key == "children")
            for (const auto& [path, child] : require(value.is_object(), "objects by name, in braces").items())
                SetChild(object, path, child, spot);
        else if (!key.empty() && key[0] >= 'A' && key[0] <= 'Z')
            SetPart(object, key, value, spot);
        else
            spot.Fail(key, "objects have no such setting, and a component's name begins with a capital");
    }

    // Only the last name in a path may add a child; those before it must exist already.
    // "Body/Arm/Hand" goes through "Body" and "Arm", then adds or changes "Hand", or removes it
    // for null.
    void SetChild(Blueprint& parent, std::string_view path, const Json& node, const Spot& spot) {
        const std::string_view key = path.substr(0, path.find('/'));
        if (key != path) {
            const auto next = std::ranges::find(parent.Children, key, &Blueprint::Key);
            if (next == parent.Children.end())
                spot.Fail("children", fmt::format("there is no \"{}\" on the way to \"{}\"", key, path));
            SetChild(*next, path.substr(key.size() + 1), node, spot.Below(key));
        } else if (node.is_null()) {
            Remove(parent.Children, key, spot);
        } else {
            // The reference stays good throughout `Apply`, which changes only this child and what
            // lies below it, not `parent.Children`.
            Apply(FindOrAdd(parent.Children, &Blueprint::Key, key), node, spot.Below(key));
        }
    }

    AssetStore& store;
    // Each `Read` makes its own `Reader`, so the budget starts afresh for every template read from
    // outside.
    SizeBudget budget{MaxExpandedSize};
};

}  // namespace

SharedIncludes::SharedIncludes() {
    ++Cache().Scopes;
}

// Scopes may overlap: the files stay until the last one ends, and a later scope reads them again
// from their stores.
SharedIncludes::~SharedIncludes() {
    if (--Cache().Scopes == 0)
        Cache().Files.clear();
}

Blueprint Blueprint::Read(const Json& root, const std::string& file, const std::string& name, AssetStore& store) {
    Blueprint blueprint{.Key = name};
    Reader(store).ApplyFile(blueprint, root, Json::object(), {file, name});
    return blueprint;
}

// Cuts a key at its first "#": "Coin#2" gives "Coin", and a key without one comes back whole.
std::string NameInKey(std::string_view key) {
    return std::string(key.substr(0, key.find('#')));
}

// An empty `field` leaves its part out. With all parts it reads: card.template: object
// "Card/Icon", field "layer": expected 0 to 31.
void RaiseTemplateError(std::string_view file, std::string_view object, std::string_view field,
                        std::string_view reason) {
    const std::string inField = field.empty() ? "" : fmt::format(", field \"{}\"", field);
    throw Base::FormatError(fmt::format("{}: object \"{}\"{}: {}", file, object, inField, reason));
}

}  // namespace Motor
