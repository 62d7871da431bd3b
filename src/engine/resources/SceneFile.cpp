/*
 * Reads scenes as templates whose root may carry no components, and finds them by name in bundles
 * before the built-in store.
 */
#include "engine/resources/SceneFile.h"

#include "engine/resources/Resources.h"
#include "engine/resources/bundles/Bundle.h"
#include "engine/resources/templates/Blueprint.h"

namespace Motor {

std::shared_ptr<SceneFile> SceneFile::Load(const AssetFile& file) {
    Blueprint scene = ReadBlueprint(file);
    if (!scene.Parts.empty())
        RaiseTemplateError(scene.Parts.front().File, scene.Key, scene.Parts.front().Key, "a scene has only children");
    // Read at once, even while a `Template::PutOff` lives, so mistakes in the blueprint surface
    // here.
    return std::make_shared<SceneFile>(std::move(scene), file.Store);
}

std::shared_ptr<SceneFile> SceneFile::Find(const std::string& name) {
    for (const std::shared_ptr<Bundle>& bundle : Bundle::AllLoaded())
        if (auto scene = bundle->Load<SceneFile>(name))
            return scene;
    return Resources::Require<SceneFile>("scenes/" + name);
}

}  // namespace Motor
