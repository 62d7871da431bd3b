/*
 * Turns template files into blueprints, and blueprints into trees of scene objects. `Load` reads
 * the file at once, or, while a `PutOff` lives, keeps its bytes and queues the template. `Read` is
 * the gate that later uses go through: it makes the blueprint on the first call and returns the
 * same one afterwards. `Instantiate` gives it to a `Builder`, which shapes the whole tree before
 * it sets any field.
 */
#include "engine/resources/Template.h"

#include "base/Errors.h"
#include "base/Services.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/templates/Blueprint.h"
#include "engine/resources/templates/Staging.h"
#include "engine/resources/templates/ValueReader.h"

#include <deque>

namespace Motor {
namespace {

/// The templates whose reading is put off, oldest first.
struct PutOffReads {
    // A count, so that nested scopes work: files are read at once again only when the last one
    // ends. Those already queued stay queued.
    int Scopes = 0;
    // Weak, so that waiting does not keep alive a template that nobody uses.
    std::deque<std::weak_ptr<const Template>> Waiting;
};

/// Makes all objects and components first and sets their fields afterwards, so that references can point anywhere.
class Builder {
public:
    Builder(SceneObject& root, AssetStore& store) : root(root), store(store) {}

    void Build(const Blueprint& blueprint) {
        Shape(root, blueprint);
        for (const Made& made : components)
            for (const Blueprint::Setting& setting : made.From.Settings)
                Set(made, setting);
    }

private:
    // Refers into the blueprint, which must therefore outlive the build.
    struct Made {
        Component& Result;
        const Blueprint::Part& From;
    };

    void Shape(SceneObject& object, const Blueprint& blueprint) {
        object.Name = NameInKey(blueprint.Key);
        object.Tag = blueprint.Tag;
        // Parents are shaped before their children, so an inherited layer is already set. The
        // argument is evaluated even if the blueprint gives a layer, so the root needs a parent
        // too.
        object.SetLayer(blueprint.Layer.value_or(object.Parent()->Layer()));
        object.SetActive(blueprint.Active);
        for (const Blueprint::Part& part : blueprint.Parts)
            components.push_back({AddPart(object, part), part});
        for (const Blueprint& child : blueprint.Children)
            Shape(SceneObject::Create({}, object), child);
    }

    static Component& AddPart(SceneObject& object, const Blueprint::Part& part) {
        // Each object already has its transform, so the settings go to that one and nothing is
        // attached.
        if (part.Key == "Transform")
            return object.GetTransform();
        try {
            const Base::Type& type = FindTemplateType(NameInKey(part.Key), Base::TypeOf<Component>());
            return object.Attach(type.CreateUnique<Component>(Base::Audience::Templates));
        } catch (const Base::Error& error) {
            RaiseTemplateError(part.File, object.Path(), part.Key, error.what());
        }
    }

    void Set(const Made& made, const Blueprint::Setting& setting) const {
        SceneObject& holder = made.Result.Object();
        try {
            ValueReader(setting, holder, root, store)
                .SetField(Base::ObjectRef::To(made.Result), setting.Field, setting.Value);
        } catch (const Base::Error& error) {
            // Names the place as component and field, such as "BoxCollider.Size".
            RaiseTemplateError(setting.File, holder.Path(), made.From.Key + '.' + setting.Field, error.what());
        }
    }

    SceneObject& root;
    AssetStore& store;
    std::vector<Made> components;
};

}  // namespace

void Template::Describe(Base::TypeBuilder<Template>& type) {
    type.Extends<Asset>();
}

Blueprint Template::ReadBlueprint(const AssetFile& file) {
    const SharedIncludes together;
    // For "ui/Row" and ".template" this passes "ui/Row.template" and "Row".
    return Blueprint::Read(ParseJson(Base::AsText(file.Contents)), file.Name + std::string(file.Extension),
                           file.Name.substr(file.Name.rfind('/') + 1), file.Store);
}

std::shared_ptr<Template> Template::Load(const AssetFile& file) {
    PutOffReads& putOff = Base::Services::Get<PutOffReads>();
    if (putOff.Scopes == 0)
        return std::make_shared<Template>(ReadBlueprint(file), file.Store);
    // `make_shared` cannot reach this private constructor. The bytes are copied, as `file` belongs
    // to the caller.
    std::shared_ptr<Template> later(new Template({file.Name, std::string(file.Extension), file.Contents}, file.Store));
    putOff.Waiting.emplace_back(later);
    return later;
}

std::shared_ptr<Template> Template::Parse(std::string_view json, std::string name) {
    // Goes through `Load`, so this text is put off as well while a `PutOff` lives, and its
    // mistakes then show at first use.
    std::shared_ptr<Template> parsed = Load({name, {}, Base::ToBytes(json), Resources::Store()});
    // `Load` leaves `Name` empty; for files it is the store that fills it in.
    parsed->Name = std::move(name);
    return parsed;
}

// Sharing the store keeps it alive for later copies, which look up their assets in it. A store not
// owned by a `shared_ptr` raises `bad_weak_ptr` here.
Template::Template(Blueprint blueprint, AssetStore& store)
    : blueprint(std::make_unique<Blueprint>(std::move(blueprint))), store(store.shared_from_this()) {}

Template::Template(Unread file, AssetStore& store)
    : unread(std::make_unique<Unread>(std::move(file))), store(store.shared_from_this()) {}

Template::~Template() {
    // The copy hangs in the backstage tree, so it would otherwise outlast its template.
    if (prototype)
        prototype->Destroy();
}

SceneObject& Template::Instantiate(const Ref<SceneObject>& parent) const {
    // The templates that its fields name are read with it.
    const SharedIncludes together;
    return BuildBackstage(parent, [this](SceneObject& root) { Builder(root, *store).Build(Read()); });
}

// Every caller gets the same copy, so a change made to it is seen by the others.
SceneObject& Template::Prototype() {
    if (!prototype)
        prototype = Instantiate(Scene::Instance().Backstage());
    return *prototype;
}

Template::PutOff::PutOff() {
    ++Base::Services::Get<PutOffReads>().Scopes;
}

Template::PutOff::~PutOff() {
    --Base::Services::Get<PutOffReads>().Scopes;
}

void Template::ReadPutOff() {
    auto& waiting = Base::Services::Get<PutOffReads>().Waiting;
    // Entries that were freed or already read are skipped, and at most one template is read in a
    // call, which spreads the work.
    while (!waiting.empty()) {
        const std::shared_ptr<const Template> next = waiting.front().lock();
        // Removed before reading, so a broken template is not tried here again.
        waiting.pop_front();
        if (next && next->unread) {
            Log::Guard([&] { next->Read(); });
            return;
        }
    }
}

// Either `blueprint` or `unread` is set. Both are mutable, so that a const template can still be
// read at first use.
const Blueprint& Template::Read() const {
    if (!blueprint) {
        // Named as the store names a file that it could not read.
        const std::string path = unread->Name + unread->Extension;
        try {
            // Works on a copy of the bytes. If it raises, `unread` is still whole and the next use
            // raises again.
            blueprint =
                std::make_unique<Blueprint>(ReadBlueprint({unread->Name, unread->Extension, unread->Contents, *store}));
        } catch (const Base::Error& error) {
            const std::string reason = error.what();
            throw Base::FormatError(reason.starts_with(path) ? reason : path + ": " + reason);
        }
        // Reached only on success; the file's bytes are no longer needed.
        unread.reset();
    }
    return *blueprint;
}

SceneObject& Instantiate(const std::shared_ptr<Template>& original, const Ref<SceneObject>& parent) {
    if (!original)
        throw Base::NullError("There is no template to instantiate");
    return original->Instantiate(parent);
}

}  // namespace Motor
