#include "engine/data/AssetDatabase.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DocumentBuilder.h"
#include "engine/data/Json.h"
#include "engine/nav/BakedNavMesh.h"

namespace engine {

namespace fs = std::filesystem;

AssetFolders AssetFolders::Under(const std::string& root) {
    fs::path base(root);
    AssetFolders folders;
    folders.data = (base / "data").generic_string();
    folders.templates = (base / "templates").generic_string();
    folders.scenes = (base / "scenes").generic_string();
    folders.navMeshes = (base / "navmesh").generic_string();
    return folders;
}

struct AssetDatabase::Impl {
    Impl(const AssetRegistry& a, const ComponentRegistry& c) : assetKinds(a), componentKinds(c) {}

    // Both registries are held by reference. BuildScene still needs the component kinds long after
    // Load, so they must outlive the database.
    const AssetRegistry& assetKinds;
    const ComponentRegistry& componentKinds;
    bool loaded = false;

    std::vector<std::unique_ptr<DataAsset>> assets; // load order
    // The same assets in the same order as the owning list, as plain pointers that Assets() can
    // hand out.
    std::vector<const DataAsset*> assetView;
    // The transparent std::less<> lets Find look up a string_view without making a std::string.
    std::map<std::string, const DataAsset*, std::less<>> byId;
    // Ids of assets that could not be created: references to them are not reported again.
    std::set<std::string, std::less<>> brokenIds;

    struct Template {
        std::string id;
        std::string file;
        std::unique_ptr<ObjectTemplate> object;
    };
    std::vector<Template> templates;
    // Maps an id to a position in templates, not to an address, because the Template entries move
    // when the vector grows.
    std::map<std::string, size_t, std::less<>> templateIndex;

    struct Scene {
        SceneDocumentInfo info;
        // The authored list of objects, kept as JSON so that the scene can be built any number of
        // times.
        Json objects;
    };
    std::vector<Scene> scenes;
    // Runs parallel to scenes, so that SceneDocuments() can return a list without the JSON.
    std::vector<SceneDocumentInfo> sceneInfos;

    // Waiting for pass 3.
    std::vector<BuiltComponent> built;
    // Owns the trial objects of LoadScene until the hooks have run, since entries in built refer
    // to components in them.
    std::vector<std::unique_ptr<ObjectTemplate>> sceneScratch;

    std::vector<std::string> ListFiles(const std::string& folder, std::vector<DataError>& errors) const;
    bool ReadFile(const std::string& file, Json& out, std::vector<DataError>& errors) const;
    void LoadAsset(const Json& json, const DataCursor& where, const std::string& file, ReadContext& ctx);
    // The asset's JSON with the overrides of its id written in; null when none applies.
    std::unique_ptr<Json> Overridden(const Json& json, const std::string& id, ReadContext& ctx);

    std::vector<AssetOverride> overrides;
    std::vector<bool> overrideUsed;
    void LoadTemplate(const Json& json, const DataCursor& where, const std::string& file, ReadContext& ctx);
    // Takes the scene's objects out of `json`.
    void LoadScene(Json& json, const std::string& file, ReadContext& ctx);
    void ResolveIds(ReadContext& ctx) const;
    const Scene* FindScene(std::string_view name) const;
    std::vector<GameObject*> BuildSceneObjects(const Scene& scene, ReadContext& ctx,
                                               const DocumentBuilder::CreateFn& create,
                                               std::vector<BuiltComponent>& builtOut) const;
};

// [SECTION] files

std::vector<std::string> AssetDatabase::Impl::ListFiles(const std::string& folder,
                                                        std::vector<DataError>& errors) const {
    std::vector<std::string> files;
    if (folder.empty()) {
        return files;
    }
    std::error_code ec;
    // The error_code overload does not throw: a failed query gives false and is reported as a
    // missing folder.
    if (!fs::is_directory(folder, ec)) {
        errors.push_back({folder, 0, 0, "", "", "the asset folder does not exist"});
        return files;
    }
    std::vector<fs::path> relative;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Subfolders are searched too. The extension must match exactly, so "units.JSON" is passed
        // over.
        if (it->is_regular_file() && it->path().extension() == ".json") {
            relative.push_back(fs::relative(it->path(), folder));
        }
    }
    // Sorted, so that load order (and so All<T>()) is the same on every machine.
    std::sort(relative.begin(), relative.end(),
              [](const fs::path& a, const fs::path& b) { return a.generic_string() < b.generic_string(); });
    for (const fs::path& rel : relative) {
        files.push_back((fs::path(folder) / rel).generic_string());
    }
    return files;
}

// The parser's line and column go into the error, so a syntax error points to its place in the
// file. The subject stays empty, since no asset or document has been read yet.
bool AssetDatabase::Impl::ReadFile(const std::string& file, Json& out, std::vector<DataError>& errors) const {
    JsonError error;
    if (LoadJsonFile(file, out, error)) {
        return true;
    }
    errors.push_back({file, error.line, error.column, "", "", error.message});
    return false;
}

// [SECTION] pass 1: reading

namespace {

// Reads a required, non-empty string at the top of an asset or document without a reader.
bool TopLevelString(const Json& json, const DataCursor& where, const char* key, std::string& out) {
    // The callers have checked that json is an object, so a failed find means that the key is
    // missing.
    auto it = json.find(key);
    if (it == json.end()) {
        where.Error(std::string("missing \"") + key + "\"");
        return false;
    }
    // The type test must come first: get_ref throws on a value that is not a string.
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        where.Member(key, *it).ExpectedError("a non-empty string");
        return false;
    }
    out = it->get<std::string>();
    return true;
}

} // namespace

void AssetDatabase::Impl::LoadAsset(const Json& json, const DataCursor& where, const std::string& file,
                                    ReadContext& ctx) {
    ctx.SetLocation(file, "");
    if (!json.is_object()) {
        where.ExpectedError("an asset object");
        return;
    }
    std::string id, type;
    if (!TopLevelString(json, where, "id", id)) {
        return;
    }
    const std::string subject = "asset \"" + id + '"';
    ctx.SetLocation(file, subject);
    // Read before the duplicate test, and without returning on failure, so that a missing type is
    // reported even for a repeated id and the id can still be marked as broken below.
    bool hasType = TopLevelString(json, DataCursor(json, ctx), "type", type);
    // The first asset in load order keeps the id and a later one is dropped. An id in brokenIds
    // counts as taken too, but there is no asset to ask for its file, hence the vaguer text.
    if (auto it = byId.find(id); it != byId.end() || brokenIds.count(id)) {
        std::string first = it != byId.end() ? it->second->SourceFile() : "an earlier asset";
        ctx.AddError("id", "the id \"" + id + "\" is used twice: in " + first + " and in " + file);
        return;
    }
    std::unique_ptr<DataAsset> asset = hasType ? assetKinds.Create(type) : nullptr;
    if (!asset) {
        // A missing type was already reported by TopLevelString, so only an unknown name is
        // reported here. In both cases the id is remembered: if ten scenes refer to it, this one
        // error stands and ResolveIds adds none.
        if (hasType) {
            ctx.AddError("type", "unknown asset type \"" + type + "\"");
        }
        brokenIds.insert(id);
        return;
    }
    asset->id_ = id;
    asset->file_ = file;
    asset->type_ = type;
    // Must stay alive until Finish, because the cursor and the reader work on this copy when there
    // is one.
    std::unique_ptr<Json> overridden = Overridden(json, id, ctx);
    DataCursor cursor(overridden ? *overridden : json, ctx);
    ObjectReader reader(cursor);
    // Both keys were read above without the reader, so it is told not to treat them as stray ones.
    reader.Ignore("id");
    reader.Ignore("type");
    asset->Read(reader);
    reader.Finish();
    // Stored even when Read reported errors, so that references to the asset still resolve and do
    // not cause further errors. The plain pointers are taken before the move, which hands over
    // ownership but leaves the object where it is.
    byId.emplace(id, asset.get());
    assetView.push_back(asset.get());
    assets.push_back(std::move(asset));
}

// The authored JSON is left alone: the first match copies it, and further matches write into the
// same copy in list order. With A.hp=5 and then A.hp=7, one copy is made and hp ends as 7.
std::unique_ptr<Json> AssetDatabase::Impl::Overridden(const Json& json, const std::string& id,
                                                      ReadContext& ctx) {
    std::unique_ptr<Json> copy;
    for (size_t i = 0; i < overrides.size(); ++i) {
        if (overrides[i].assetId != id) {
            continue;
        }
        // Set even if Apply fails: the id did match, so Load must not report the override a second
        // time as naming no asset.
        overrideUsed[i] = true;
        if (!copy) {
            copy = std::make_unique<Json>(json);
        }
        std::string error;
        if (!overrides[i].Apply(*copy, error)) {
            ctx.AddError(overrides[i].PathText(), "the override " + overrides[i].text + ": " + error);
        }
    }
    return copy;
}

void AssetDatabase::Impl::LoadTemplate(const Json& json, const DataCursor& where, const std::string& file,
                                       ReadContext& ctx) {
    ctx.SetLocation(file, "");
    if (!json.is_object()) {
        where.ExpectedError("a template object");
        return;
    }
    std::string id;
    if (!TopLevelString(json, where, "id", id)) {
        return;
    }
    if (auto it = templateIndex.find(id); it != templateIndex.end()) {
        ctx.SetLocation(file, "template \"" + id + '"');
        ctx.AddError("id", "the id \"" + id + "\" is used twice: in " + templates[it->second].file +
                               " and in " + file);
        return;
    }
    std::unique_ptr<ObjectTemplate> object;
    // The builder asks for its objects through this callback. A null parent asks for the top
    // object, which creates the ObjectTemplate itself; calls with a parent add children to it, so
    // the top object has to come first.
    DocumentBuilder builder(componentKinds, ctx, file,
                            [&object](const std::string& name, GameObject* parent) -> GameObject& {
                                if (!parent) {
                                    object = std::make_unique<ObjectTemplate>(name);
                                    return object->Root();
                                }
                                return object->CreateChild(*parent, name);
                            });
    ctx.SetInDocument(true);
    GameObject* root = builder.Build(json, nullptr, "", id, {"id"});
    // Cleared before the null test, so that a failed build does not leave the flag set for the
    // next document.
    ctx.SetInDocument(false);
    // On failure the half-built object is destroyed on return. TakeBuilt has not been called yet,
    // so none of its components end up in built.
    if (!root) {
        return;
    }
    // Done once the whole tree exists, since a component can refer to an object that comes later
    // in the file.
    builder.ResolveObjectReferences(root, {});
    for (BuiltComponent& b : builder.TakeBuilt()) {
        built.push_back(std::move(b));
    }
    // The size is taken before push_back, so it is the position the new entry is about to get: 2
    // for the third template.
    templateIndex.emplace(id, templates.size());
    templates.push_back({id, file, std::move(object)});
}

// Serves both builds of a scene: LoadScene passes a callback that fills scratch objects,
// BuildScene one that creates them in the App. Sharing this path is what lets the trial build find
// the errors of the real one. An object that cannot be built is left out and the rest go on.
std::vector<GameObject*> AssetDatabase::Impl::BuildSceneObjects(const Scene& scene, ReadContext& ctx,
                                                                const DocumentBuilder::CreateFn& create,
                                                                std::vector<BuiltComponent>& builtOut) const {
    std::vector<GameObject*> top;
    DocumentBuilder builder(componentKinds, ctx, scene.info.file, create);
    ctx.SetInDocument(true);
    if (scene.objects.is_array()) {
        for (const Json& object : scene.objects) {
            if (GameObject* root = builder.Build(object, nullptr, "", "GameObject")) {
                top.push_back(root);
            }
        }
    }
    ctx.SetInDocument(false);
    // One builder serves all the top objects and resolves only after the last, with the whole list
    // of them at hand.
    builder.ResolveObjectReferences(nullptr, top);
    // The caller runs the hooks once the ids are resolved too.
    for (BuiltComponent& b : builder.TakeBuilt()) {
        builtOut.push_back(std::move(b));
    }
    return top;
}

void AssetDatabase::Impl::LoadScene(Json& json, const std::string& file, ReadContext& ctx) {
    std::string subject = "scene";
    if (json.is_object() && json.contains("name") && json["name"].is_string()) {
        subject = "scene \"" + json["name"].get<std::string>() + '"';
    }
    ctx.SetLocation(file, subject);
    DataCursor cursor(json, ctx);
    ObjectReader reader(cursor);
    if (!reader.IsObject()) {
        return;
    }
    Scene scene;
    scene.info.file = file;
    bool ok = reader.Required("buildIndex", scene.info.buildIndex);
    ok = reader.Required("name", scene.info.name) && ok;
    const Json* objects = reader.Take("objects");
    if (objects && !objects->is_array()) {
        reader.MemberCursor("objects", *objects).ExpectedError("a list of objects");
        objects = nullptr;
    }
    reader.Finish();
    if (!ok) {
        return;
    }
    for (const Scene& other : scenes) {
        if (other.info.buildIndex == scene.info.buildIndex) {
            ctx.AddError("buildIndex", "build index " + std::to_string(scene.info.buildIndex) +
                                           " is used twice: in " + other.info.file + " and in " + file);
            return;
        }
        if (other.info.name == scene.info.name) {
            ctx.AddError("name", "the scene name \"" + scene.info.name + "\" is used twice: in " +
                                     other.info.file + " and in " + file);
            return;
        }
    }
    // Moved, not copied: the file's document is dropped after this.
    scene.objects = objects ? std::move(json["objects"]) : Json::array();
    // Build it once now into scratch objects, so that a broken scene is reported at load time
    // and not when the player reaches it.
    auto scratch = std::make_unique<ObjectTemplate>(scene.info.name);
    ObjectTemplate* container = scratch.get();
    BuildSceneObjects(
        scene, ctx,
        [container](const std::string& name, GameObject* parent) -> GameObject& {
            return container->CreateChild(parent ? *parent : container->Root(), name);
        },
        built);
    sceneScratch.push_back(std::move(scratch));
    sceneInfos.push_back(scene.info);
    scenes.push_back(std::move(scene));
}

// [SECTION] pass 2: references by id

void AssetDatabase::Impl::ResolveIds(ReadContext& ctx) const {
    // In Load this runs after all files are read, so their order does not matter; in BuildScene it
    // runs again for the references of the new objects. assign gets the asset and the slot to
    // fill, and false from it means that the id exists but the kind is wrong.
    for (ReadContext::AssetFixup& fixup : ctx.assetFixups) {
        auto it = byId.find(fixup.id);
        if (it == byId.end()) {
            if (!brokenIds.count(fixup.id)) {
                fixup.where.message = "no data asset has the id \"" + fixup.id + "\"";
                ctx.Errors().push_back(std::move(fixup.where));
            }
        } else if (!fixup.assign(*it->second, fixup.slot)) {
            fixup.where.message =
                "the asset \"" + fixup.id + "\" is a " + it->second->TypeName() + ", not a " + fixup.expected;
            ctx.Errors().push_back(std::move(fixup.where));
        }
    }
    ctx.assetFixups.clear();
    // Templates are all of one type, so existence is the only test. One that failed to load is not
    // in the index, and each reference to it is reported.
    for (ReadContext::TemplateFixup& fixup : ctx.templateFixups) {
        auto it = templateIndex.find(fixup.id);
        if (it == templateIndex.end()) {
            fixup.where.message = "no template has the id \"" + fixup.id + "\"";
            ctx.Errors().push_back(std::move(fixup.where));
        } else {
            *fixup.slot = templates[it->second].object.get();
        }
    }
    ctx.templateFixups.clear();
}

// LoadScene keeps names unique, so the first match is the only one. The pointer leads into the
// scenes vector, which no longer grows after Load.
const AssetDatabase::Impl::Scene* AssetDatabase::Impl::FindScene(std::string_view name) const {
    for (const Scene& s : scenes) {
        if (s.info.name == name) {
            return &s;
        }
    }
    return nullptr;
}

// [SECTION] AssetDatabase

AssetDatabase::AssetDatabase(const AssetRegistry& assetKinds, const ComponentRegistry& componentKinds)
    : impl_(std::make_unique<Impl>(assetKinds, componentKinds)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
AssetDatabase::~AssetDatabase() = default;

std::vector<DataError> AssetDatabase::Load(const AssetFolders& folders) {
    std::vector<DataError> errors;
    if (impl_->loaded) {
        errors.push_back({"", 0, 0, "", "", "the asset database is already loaded"});
        return errors;
    }
    impl_->loaded = true;
    ReadContext ctx(errors, &impl_->componentKinds);
    impl_->overrides = folders.overrides;
    impl_->overrideUsed.assign(folders.overrides.size(), false);

    // Pass 1: read everything, so that pass 2 can point anywhere.
    // A data or template file holds one object or an array of them.
    auto forEachObject = [&](const std::string& folder, auto&& load) {
        for (const std::string& file : impl_->ListFiles(folder, errors)) {
            Json json;
            if (!impl_->ReadFile(file, json, errors)) {
                continue;
            }
            ctx.SetLocation(file, "");
            DataCursor root(json, ctx);
            if (json.is_array()) {
                for (size_t i = 0; i < json.size(); ++i) {
                    load(json[i], root.Element(i), file);
                }
            } else {
                load(json, root, file);
            }
        }
    };
    forEachObject(folders.data, [&](const Json& j, const DataCursor& c, const std::string& file) {
        impl_->LoadAsset(j, c, file, ctx);
    });
    forEachObject(folders.templates, [&](const Json& j, const DataCursor& c, const std::string& file) {
        impl_->LoadTemplate(j, c, file, ctx);
    });
    for (const std::string& file : impl_->ListFiles(folders.scenes, errors)) {
        Json json;
        if (impl_->ReadFile(file, json, errors)) {
            impl_->LoadScene(json, file, ctx);
        }
    }

    for (size_t i = 0; i < impl_->overrides.size(); ++i) {
        if (!impl_->overrideUsed[i]) {
            errors.push_back({"", 0, 0, "", "",
                              "the override " + impl_->overrides[i].text + ": no data asset has the id \"" +
                                  impl_->overrides[i].assetId + "\""});
        }
    }

    // Pass 2: references by id.
    impl_->ResolveIds(ctx);

    // Pass 3: consistency.
    for (const auto& asset : impl_->assets) {
        ctx.SetLocation(asset->SourceFile(), "asset \"" + asset->Id() + '"');
        Validator validator(ctx, this);
        asset->Validate(validator);
    }
    RunAfterLoadHooks(impl_->built, ctx, this);
    impl_->built.clear();
    impl_->sceneScratch.clear();

    if (!folders.navMeshes.empty()) {
        KeepBakedNavMeshes(folders.navMeshes);
    }
    return errors;
}

const DataAsset* AssetDatabase::Find(std::string_view id) const {
    auto it = impl_->byId.find(id);
    return it == impl_->byId.end() ? nullptr : it->second;
}

const std::vector<const DataAsset*>& AssetDatabase::Assets() const {
    return impl_->assetView;
}

// Called when Get has no asset of the wanted kind to return; found tells the two reasons apart.
// Null means that the id is unknown, so there is no file to name.
DataError AssetDatabase::LookupError(std::string_view id, const DataAsset* found,
                                     const std::type_info& wanted) const {
    DataError error;
    error.subject = "asset \"" + std::string(id) + '"';
    if (!found) {
        error.message = "no data asset has this id";
    } else {
        error.file = found->SourceFile();
        error.message = "is a " + found->TypeName() + ", not a " + ShortTypeName(wanted);
    }
    return error;
}

const ObjectTemplate* AssetDatabase::GetTemplate(std::string_view id) const {
    auto it = impl_->templateIndex.find(id);
    return it == impl_->templateIndex.end() ? nullptr : impl_->templates[it->second].object.get();
}

std::vector<std::string> AssetDatabase::TemplateIds() const {
    std::vector<std::string> out;
    for (const auto& t : impl_->templates) {
        out.push_back(t.id);
    }
    return out;
}

const Json* AssetDatabase::SceneObjects(std::string_view name) const {
    const Impl::Scene* scene = impl_->FindScene(name);
    return scene ? &scene->objects : nullptr;
}

const std::vector<SceneDocumentInfo>& AssetDatabase::SceneDocuments() const {
    return impl_->sceneInfos;
}

void AssetDatabase::RegisterScenes(SceneManager& scenes) const {
    // LoadScene fills sceneInfos and scenes together, so SceneBuilder finds each of these names
    // and does not return an empty builder here.
    for (const SceneDocumentInfo& info : impl_->sceneInfos) {
        scenes.Register(info.buildIndex, info.name, SceneBuilder(info.name));
    }
}

SceneManager::Builder AssetDatabase::SceneBuilder(std::string_view name) const {
    if (!impl_->FindScene(name)) {
        return {};
    }
    // The name is copied, since the caller's view may be gone when the builder runs. The errors
    // returned by BuildScene are dropped, as it has already logged them.
    return [this, sceneName = std::string(name)](App& app) { BuildScene(sceneName, app); };
}

std::vector<DataError> AssetDatabase::BuildScene(std::string_view name, App& app) const {
    std::vector<DataError> errors;
    const Impl::Scene* scene = impl_->FindScene(name);
    if (!scene) {
        errors.push_back(
            {"", 0, 0, "scene \"" + std::string(name) + '"', "", "no scene document has this name"});
        Log::Error(errors.back().ToString());
        return errors;
    }
    ReadContext ctx(errors, &impl_->componentKinds);
    std::vector<BuiltComponent> built;
    // No return may come between BeginBuild and EndBuild, so the unknown scene is handled above.
    // Ids are resolved and hooks run inside the pair, which means that both are done before the
    // objects wake.
    app.BeginBuild();
    impl_->BuildSceneObjects(
        *scene, ctx,
        [&app](const std::string& objectName, GameObject* parent) -> GameObject& {
            // The App takes the parent as a transform; null makes a top object.
            return app.CreateGameObject(objectName, parent ? &parent->GetTransform() : nullptr);
        },
        built);
    impl_->ResolveIds(ctx);
    RunAfterLoadHooks(built, ctx, this);
    app.EndBuild();
    for (const DataError& e : errors) {
        Log::Error(e.ToString());
    }
    return errors;
}

} // namespace engine
