/*
 * Turns a JSON document into live game objects in stages. Build walks the tree, creating each
 * object, then its components, then its children, while object references are only queued in the
 * shared ReadContext. ResolveObjectReferences fills those once the whole tree exists, and
 * RunAfterLoadHooks comes last, on the list from TakeBuilt. Problems are collected in the context
 * under its current location, so the code sets that location again whenever nested work has moved
 * it.
 */
#include "engine/data/DocumentBuilder.h"

#include "engine/data/Json.h"

namespace engine {

DocumentBuilder::DocumentBuilder(const ComponentRegistry& kinds, ReadContext& context, std::string file,
                                 CreateFn create)
    : kinds_(kinds), context_(context), file_(std::move(file)), create_(std::move(create)) {}

GameObject* DocumentBuilder::Build(const Json& json, GameObject* parent, const std::string& parentPath,
                                   const std::string& defaultName,
                                   std::initializer_list<std::string_view> extraKeys) {
    // The name is looked up before the reader exists, because the error location for everything
    // that follows contains the object's path. A name that is not a string leaves the default
    // here.
    std::string name = defaultName;
    if (json.is_object() && json.contains("name") && json["name"].is_string()) {
        name = json["name"].get<std::string>();
    }
    const std::string path = parentPath.empty() ? name : parentPath + '/' + name;
    const std::string subject = "object \"" + path + '"';
    context_.SetLocation(file_, subject);

    DataCursor cursor(json, context_);
    ObjectReader reader(cursor);
    if (!reader.IsObject()) {
        return nullptr;
    }
    for (std::string_view key : extraKeys) {
        reader.Ignore(key);
    }
    // These values are what an object gets when the document omits the key: active, layer 0, no
    // tag, at the origin, unrotated and at scale 1.
    bool active = true;
    int layer = 0;
    std::string tag;
    Vector3 position{0, 0, 0}, scale{1, 1, 1};
    Quaternion rotation = Quaternions::Identity;
    reader.Optional("name", name);
    reader.Optional("active", active);
    reader.Optional("layer", layer);
    reader.Optional("tag", tag);
    reader.Optional("position", position);
    reader.Optional("rotation", rotation);
    reader.Optional("scale", scale);

    // Creation waits until the value is known to be an object, so a malformed one returns null
    // without leaving anything behind in the parent.
    GameObject& object = create_(name, parent);
    Transform& transform = object.GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(rotation);
    transform.SetLocalScale(scale);
    object.SetLayer(layer);
    object.SetTag(tag);

    if (const Json* components = reader.Take("components")) {
        DataCursor list = reader.MemberCursor("components", *components);
        size_t count = 0;
        if (list.GetArraySize(count, "a list of components")) {
            for (size_t i = 0; i < count; ++i) {
                BuildComponent(list.Element(i), object, subject);
                // BuildComponent has moved the location to the component; later reports belong to
                // this object again.
                context_.SetLocation(file_, subject);
            }
        }
    }
    if (const Json* children = reader.Take("children")) {
        DataCursor list = reader.MemberCursor("children", *children);
        size_t count = 0;
        if (list.GetArraySize(count, "a list of objects")) {
            for (size_t i = 0; i < count; ++i) {
                // The result is not needed: a child that is no object yields null and its siblings
                // are still built. The path grows by one name per level, as in "Unit/Body".
                Build((*children)[i], &object, path, "GameObject");
            }
            context_.SetLocation(file_, subject);
        }
    }
    reader.Finish();
    // Last, so that the children inherit it and nothing inside wakes.
    if (!active) {
        object.SetActive(false);
    }
    return &object;
}

// A bad element is reported and skipped, so the object still gets its other components.
void DocumentBuilder::BuildComponent(const DataCursor& element, GameObject& object,
                                     const std::string& objectSubject) {
    const Json& json = element.Value();
    if (!json.is_object()) {
        element.ExpectedError("a component object");
        return;
    }
    auto typeIt = json.find("type");
    if (typeIt == json.end() || !typeIt->is_string()) {
        element.Error("a component needs a \"type\" naming its kind");
        return;
    }
    const std::string& type = typeIt->get_ref<const std::string&>();
    // Checked before the registry lookup, so the author is told where to write the values instead
    // of getting an unknown kind error.
    if (type == "Transform") {
        element.Error(
            "the Transform is written as the object's position, rotation and scale, not as a component");
        return;
    }
    const ComponentKindEntry* kind = kinds_.FindComponent(type);
    if (!kind) {
        element.Error("unknown component kind \"" + type + "\"");
        return;
    }
    const std::string subject = objectSubject + " component \"" + type + '"';
    context_.SetLocation(file_, subject);
    DataCursor cursor(json, context_);
    ObjectReader reader(cursor);
    reader.Ignore("type");
    std::unique_ptr<Component> component = kind->create();
    bool enabled = true;
    reader.Optional("enabled", enabled);
    component->SetEnabled(enabled);
    // The field table works on untyped pointers, so self first converts the Component pointer to
    // the concrete class, whose address may differ.
    kind->fields.Read(reader, kind->self(component.get()));
    reader.Finish();
    // The object takes ownership here, after the fields are read. The list keeps a plain pointer,
    // so the object must outlive the hooks.
    Component& attached = object.AttachComponent(std::move(component));
    built_.push_back({&attached, kind, file_, subject});
}

namespace {

std::vector<GameObject*> ChildrenOf(const GameObject& object) {
    std::vector<GameObject*> out;
    for (Transform* child : object.GetTransform().Children()) {
        out.push_back(&child->GetGameObject());
    }
    return out;
}

// Walks the path one name at a time, and at each level exactly one object must match. On failure
// it returns null and puts the reason in why.
GameObject* FindByPath(const std::string& path, GameObject* templateRoot,
                       const std::vector<GameObject*>& topLevel, std::string& why) {
    if (path == ".") {
        if (!templateRoot) {
            why = "\".\" names the root of a template, and a scene has none";
        }
        return templateRoot;
    }
    if (path.empty()) {
        why = "an empty path (write null for no object)";
        return nullptr;
    }
    // The root's own name is not part of a path: in a template whose root is "Unit", its child is
    // "Body", not "Unit/Body".
    std::vector<GameObject*> candidates = templateRoot ? ChildrenOf(*templateRoot) : topLevel;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        // For "Body/Gun" the first pass takes 4 characters from 0, "Body"; the second starts at 5,
        // finds no slash and takes the rest, "Gun".
        std::string_view segment =
            std::string_view(path).substr(start, slash == std::string::npos ? slash : slash - start);
        // The path up to and including this segment, for the messages; with no slash left it is
        // the whole path.
        std::string walked = path.substr(0, slash);
        GameObject* match = nullptr;
        int count = 0;
        for (GameObject* candidate : candidates) {
            if (candidate->GetName() == segment) {
                // The first match is kept, but counting goes on so that the message can tell how
                // many objects share the name.
                match = match ? match : candidate;
                ++count;
            }
        }
        if (count == 0) {
            why = "no object at \"" + walked + "\"";
            return nullptr;
        }
        if (count > 1) {
            why = "\"" + walked + "\" names " + std::to_string(count) + " objects";
            return nullptr;
        }
        if (slash == std::string::npos) {
            return match;
        }
        candidates = ChildrenOf(*match);
        start = slash + 1;
    }
}

} // namespace

// Call it after the whole tree is built, since a path may name an object that comes later in the
// document. Each failure is reported at the location stored with its reference, and the rest are
// still resolved.
void DocumentBuilder::ResolveObjectReferences(GameObject* templateRoot,
                                              const std::vector<GameObject*>& topLevel) {
    for (ReadContext::ObjectFixup& fixup : context_.objectFixups) {
        std::string why;
        GameObject* target = FindByPath(fixup.path, templateRoot, topLevel, why);
        if (!target) {
            fixup.where.message = "the reference \"" + fixup.path + "\" does not resolve: " + why;
            context_.Errors().push_back(std::move(fixup.where));
        } else if (!fixup.assign(*target, fixup.slot)) {
            fixup.where.message = "the object \"" + fixup.path + "\" has no " + fixup.expected + " component";
            context_.Errors().push_back(std::move(fixup.where));
        }
    }
    // Emptied so that a later call on the same context does not assign or report these references
    // again.
    context_.objectFixups.clear();
}

// Runs in the order the components were built, so an object's hooks come before its children's.
// Resolve the references first, because hooks may rely on them.
void RunAfterLoadHooks(const std::vector<BuiltComponent>& built, ReadContext& context,
                       const AssetDatabase* database) {
    for (const BuiltComponent& b : built) {
        if (b.kind->afterLoad) {
            context.SetLocation(b.file, b.subject);
            Validator validator(context, database);
            b.kind->afterLoad(*b.component, validator);
        }
    }
}

} // namespace engine
