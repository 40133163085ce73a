#pragma once
// Builds the objects of a template or scene document, for the AssetDatabase. The same code
// fills a template (once, at load) and a live scene (at every scene load), so a scene that
// loaded without errors builds the same objects every time.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonFwd.h"
#include "engine/data/ObjectReader.h"

namespace engine {

class AssetDatabase;

// A component built from a document, waiting for its kind's after-load hook.
struct BuiltComponent {
    Component* component;
    const ComponentKindEntry* kind;
    std::string file;
    std::string subject;
};

class DocumentBuilder {
public:
    // Makes one object: a top-level one when `parent` is null.
    using CreateFn = std::function<GameObject&(const std::string& name, GameObject* parent)>;

    DocumentBuilder(const ComponentRegistry& kinds, ReadContext& context, std::string file, CreateFn create);

    // Builds an object and its children; null when the value is not an object. `extraKeys`
    // are accepted at its top level (a template's "id").
    GameObject* Build(const Json& object, GameObject* parent, const std::string& parentPath,
                      const std::string& defaultName, std::initializer_list<std::string_view> extraKeys = {});
    // Fills the object references read so far. Paths start at the template's root (its
    // children by name; "." is the root itself) or, in a scene, at the top-level objects.
    void ResolveObjectReferences(GameObject* templateRoot, const std::vector<GameObject*>& topLevel);
    std::vector<BuiltComponent> TakeBuilt() { return std::move(built_); }

private:
    void BuildComponent(const DataCursor& element, GameObject& object, const std::string& objectSubject);

    const ComponentRegistry& kinds_;
    ReadContext& context_;
    std::string file_;
    CreateFn create_;
    std::vector<BuiltComponent> built_;
};

// Runs the hooks of the kinds that have one, reporting at each component's location.
void RunAfterLoadHooks(const std::vector<BuiltComponent>& built, ReadContext& context,
                       const AssetDatabase* database);

} // namespace engine
