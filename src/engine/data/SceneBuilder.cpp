// Object trees from scene data: nodes, components and fields, template instances with overrides,
// and the deferred references between them.
#include "engine/data/SceneBuilder.h"

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataRefusals.h"
#include "engine/data/LayerLookup.h"
#include "engine/data/TemplateLibrary.h"
#include "engine/data/TypeBuilder.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <initializer_list>

namespace engine {

namespace {

using nlohmann::json;

// An empty path stands for the top level: a root "A" gives "A", and its child "B" gives "A/B".
std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "/" + name; }

// Warns about keys the format does not know: a misspelt key would otherwise be silently ignored.
void CheckKeys(const json& object, std::initializer_list<std::string_view> known,
               const std::function<void(const std::string&)>& warn) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) warn("unknown key \"" + key + "\"");
    }
}

std::string Describe(const json& value) {
    std::string text = value.dump();
    // 57 characters plus three dots make 60, so a large subtree does not flood the log line.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

} // namespace

// Resolves references for one field, remembering why a look-up failed so the message says it.
class SceneBuilder::Resolver : public ReferenceResolver {
public:
    // The origin is the object that carries the component being filled; relative paths start from
    // it.
    Resolver(const SceneBuilder& builder, GameObject* origin) : _builder(builder), _origin(origin) {}

    // Accepts a plain path text or an object with a "ref" text. A failure is kept in lastError
    // instead of being logged, so that ApplyField can report it once, together with the field's
    // name.
    GameObject* ResolveObject(const json& reference) override {
        std::string path;
        if (reference.is_string()) {
            path = reference.get<std::string>();
        } else if (reference.is_object() && reference.contains("ref") && reference["ref"].is_string()) {
            path = reference["ref"].get<std::string>();
        } else {
            lastError = "a reference is {\"ref\": \"path\"} or a path text, not " + Describe(reference);
            return nullptr;
        }
        GameObject* found = _builder.FindPath(path, _origin);
        if (!found) lastError = "dangling reference: no object at \"" + path + "\"";
        return found;
    }

    // Finds the object first, then a component on it. The type asked for by the field is the
    // default, and a "component" entry in the reference replaces it; a plain path text can only
    // use the default.
    Component* ResolveComponent(const json& reference, std::string_view wantedType) override {
        GameObject* object = ResolveObject(reference);
        if (!object) return nullptr;
        std::string type(wantedType);
        if (reference.is_object() && reference.contains("component")) {
            if (!reference["component"].is_string()) {
                lastError = "\"component\" must be a type name";
                return nullptr;
            }
            type = reference["component"].get<std::string>();
        }
        if (type.empty()) {
            lastError = "the reference must name its component";
            return nullptr;
        }
        // The look-up also accepts a component whose registered bases include the wanted type.
        Component* found = _builder.FindComponent(*object, type);
        if (!found) lastError = "dangling reference: \"" + object->Name() + "\" has no " + type + " component";
        return found;
    }

    std::string lastError;

private:
    const SceneBuilder& _builder;
    GameObject* _origin;
};

// The chain lists the templates being built around this builder, outermost first, each as its key
// and its written name. BuildInstance extends a copy of it for each nested builder to detect
// cycles.
SceneBuilder::SceneBuilder(World& world, Scene& scene, TemplateLibrary& templates, ComponentRegistry& registry,
                           std::string file, Scope scope, std::vector<ChainLink> chain)
    : _world(world), _scene(scene), _templates(templates), _registry(registry), _file(std::move(file)), _scope(scope),
      _chain(std::move(chain)) {}

// Scene data that is wrong leaves a scene other than the one its author wrote: no game starts on it.
void SceneBuilder::Error(const std::string& path, const std::string& what) const {
    DataRefusals::Refuse(_file, (path.empty() ? "" : path + ": ") + what);
}

// Only logged: unlike Error, this records no refusal, so the game can still start.
void SceneBuilder::Warning(const std::string& path, const std::string& what) const {
    Log::Warning(_file + ": " + (path.empty() ? "" : path + ": ") + what);
}

// The queue keeps a pointer to the node, and pending references later point into the same JSON, so
// the document must stay alive and unchanged until Finish has run. Nodes added here become the
// builder's roots.
void SceneBuilder::Add(const json& node, Transform* parent) { _queue.push_back({&node, parent, "", true}); }

// Builds queued nodes until none are left or this call has made at least maxObjects objects; 0
// means no limit. It returns true when the queue is empty, and Finish should follow then. An
// instance is built in one go, so the limit can be passed: with a limit of 10 and 9 built, a
// template of 50 objects ends the call at 59.
bool SceneBuilder::Step(std::size_t maxObjects) {
    const std::size_t start = _built;
    while (!_queue.empty() && (maxObjects == 0 || _built - start < maxObjects)) {
        // Taken off the queue before it is built, because BuildNode pushes the node's children
        // onto the front of the same queue.
        Work work = std::move(_queue.front());
        _queue.pop_front();
        BuildNode(work);
    }
    return _queue.empty();
}

// Works out the name and path, creates the object or the template instance, then applies settings,
// components and overrides, and last queues the children. A wrong setting is reported and the rest
// of the node is still built; a node that is no object, or an instance that cannot be built, ends
// here with everything below it.
void SceneBuilder::BuildNode(const Work& work) {
    const json& node = *work.node;
    if (!node.is_object()) {
        Error(work.parentPath, "an object must be a JSON object, not " + Describe(node));
        return;
    }
    // An unnamed instance goes by its template's name until the copy says otherwise.
    std::string name = "GameObject";
    if (node.contains("instance") && node["instance"].is_string()) {
        const std::string templateName = node["instance"].get<std::string>();
        // Without a slash find_last_of returns npos, and npos + 1 wraps to 0, so "Coin" stays
        // whole while "Props/Coin" gives "Coin".
        name = templateName.substr(templateName.find_last_of('/') + 1);
    }
    if (node.contains("name")) {
        if (node["name"].is_string()) name = node["name"].get<std::string>();
        else Error(Join(work.parentPath, name), "\"name\" must be a text");
    }
    std::string path = Join(work.parentPath, name);
    const bool isInstance = node.contains("instance");
    auto warn = [&](const std::string& what) { Warning(path, what); };
    // The two key lists differ by "instance" and "overrides": on a plain node "overrides" draws a
    // warning and is not applied.
    if (isInstance) {
        CheckKeys(node, {"instance", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                         "children", "overrides"},
                  warn);
    } else {
        CheckKeys(node, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
                  warn);
    }

    GameObject* object = nullptr;
    if (isInstance) {
        object = BuildInstance(node, work.parent, path);
        // BuildInstance has already reported the reason. The components and children written on
        // this node are dropped too, as they have no object to belong to.
        if (!object) return;
        // Without a written name the object keeps the one its template's root has, which may
        // differ from the template's name, so the path is made again for later messages.
        if (node.contains("name")) object->SetName(name);
        else path = Join(work.parentPath, object->Name());
    } else {
        object = &_world.CreateGameObjectIn(_scene, name, work.parent);
        // Counts one plain object; for an instance, BuildInstance adds the nested builder's total
        // instead.
        ++_built;
    }
    // Roots are where paths from the top start and where ".." stops.
    if (work.topLevel) _roots.push_back(object);

    ApplySettings(*object, node, path);
    // The active state is noted after ApplySettings has set it, then the root is switched off. Its
    // components are thus added while it is inactive, and Finish restores the noted state once
    // references are filled.
    if (work.topLevel && _holdRoots) {
        _held.emplace_back(object, object->ActiveSelf());
        object->SetActive(false);
    }
    if (node.contains("components")) AddComponents(*object, node["components"], path);
    // Runs after the components above, so an override can also address those. The children written
    // on this node are still to be queued, so override paths reach the template's objects but not
    // these children.
    if (isInstance && node.contains("overrides")) ApplyOverrides(*object, node["overrides"], path);
    QueueChildren(node, object->transform(), path);
}

// Builds the template at once with a nested builder, which is stepped and finished before this
// returns. Its references are therefore resolved within the template, and the caller's overrides
// meet objects that are already filled. Returns the template's root, or null after reporting why
// there is none.
GameObject* SceneBuilder::BuildInstance(const json& node, Transform* parent, const std::string& path) {
    const json& instance = node["instance"];
    if (!instance.is_string()) {
        Error(path, "\"instance\" must name a template, not " + Describe(instance));
        return nullptr;
    }
    const std::string name = instance.get<std::string>();
    const std::string key = TemplateLibrary::Key(name);
    // Links are compared by key, while the message shows the names as written.
    auto inChain = std::find_if(_chain.begin(), _chain.end(), [&](const ChainLink& link) { return link.first == key; });
    if (inChain != _chain.end()) {
        std::string cycle;
        // The text starts at the repeated link, not at the outermost one: with A, B, C in the
        // chain and B asked for again, it reads "B -> C -> B".
        for (auto it = inChain; it != _chain.end(); ++it) cycle += it->second + " -> ";
        Error(path, "template cycle: " + cycle + name + "; the instance is skipped");
        return nullptr;
    }
    const DataFile* data = _templates.Find(name);
    if (!data) {
        Error(path, "unknown template \"" + name + "\"");
        return nullptr;
    }
    // The nested builder gets its own extended copy and _chain stays as it was, so two siblings
    // may use the same template without looking like a cycle.
    std::vector<ChainLink> chain = _chain;
    chain.emplace_back(key, name);
    // Passing the template's file makes errors inside it name that file, and the template scope
    // makes its paths start at its own root.
    SceneBuilder nested(_world, _scene, _templates, _registry, data->file, Scope::Template, std::move(chain));
    nested.Add(*data->data, parent);
    nested.Step();
    nested.Finish();
    // Nested objects count here too, so that the limit in Step covers them.
    _built += nested.BuiltCount();
    // Happens when the template's top node was itself rejected, for instance because it is an
    // instance of an unknown template.
    if (nested.Roots().empty()) {
        Error(path, "template \"" + name + "\" built nothing");
        return nullptr;
    }
    return nested.Roots().front();
}

// Touches only the settings whose keys are present, which lets ApplyOverrides use it to change a
// few of them and leave the others alone. A value that cannot be read is reported and that setting
// keeps its former value.
void SceneBuilder::ApplySettings(GameObject& object, const json& node, const std::string& path) {
    Transform& t = object.transform();
    std::string error;
    glm::vec3 v{};
    if (node.contains("position")) {
        if (data_detail::ReadValue(node["position"], v, error)) t.SetLocalPosition(v);
        else Error(path, "position: " + error);
    }
    if (node.contains("rotation")) {
        if (data_detail::ReadValue(node["rotation"], v, error)) t.SetLocalEulerAngles(v);
        else Error(path, "rotation: " + error + " (Euler degrees)");
    }
    if (node.contains("scale")) {
        if (data_detail::ReadValue(node["scale"], v, error)) t.SetLocalScale(v);
        else Error(path, "scale: " + error);
    }
    if (node.contains("tag")) {
        if (node["tag"].is_string()) object.SetTag(node["tag"].get<std::string>());
        else Error(path, "tag: expected a text");
    }
    if (node.contains("layer")) {
        const json& layer = node["layer"];
        // The range is tested as long long before narrowing to int, so 4294967296 is refused
        // instead of wrapping to layer 0.
        if (layer.is_number_integer() && layer.get<long long>() >= 0 && layer.get<long long>() < 32) {
            object.SetLayer(layer.get<int>());
        } else if (layer.is_string()) {
            // A negative number means that no layer has the name.
            const int number = LayerLookup::NameToLayer(layer.get<std::string>());
            if (number >= 0) object.SetLayer(number);
            else Error(path, "layer: unknown layer \"" + layer.get<std::string>() + "\"");
        } else {
            Error(path, "layer: expected a layer name or a number 0..31, not " + Describe(layer));
        }
    }
    if (node.contains("active")) {
        if (node["active"].is_boolean()) object.SetActive(node["active"].get<bool>());
        else Error(path, "active: expected true or false");
    }
}

// Adds components in the written order. A bad entry is reported and skipped, and the entries after
// it are still added.
void SceneBuilder::AddComponents(GameObject& object, const json& list, const std::string& path) {
    if (!list.is_array()) {
        Error(path, "\"components\" must be an array");
        return;
    }
    for (const json& entry : list) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            Error(path, "a component must be an object with a \"type\" name, not " + Describe(entry));
            continue;
        }
        const std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = _registry.Find(typeName);
        // A registered type without a create function cannot be built, so it is reported like an
        // unknown name.
        if (!type || !type->create) {
            Error(path, "unknown component type \"" + typeName + "\"; the component is skipped");
            continue;
        }
        CheckKeys(entry, {"type", "enabled", "updateOrder", "fields"},
                  [&](const std::string& what) { Warning(path, typeName + ": " + what); });
        Component& component = object.AddComponent(type->create(), type->name);
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean()) component.SetEnabled(entry["enabled"].get<bool>());
            else Error(path, typeName + ".enabled: expected true or false");
        }
        if (entry.contains("updateOrder")) {
            if (entry["updateOrder"].is_number_integer()) component.SetUpdateOrder(entry["updateOrder"].get<int>());
            else Error(path, typeName + ".updateOrder: expected a whole number");
        }
        if (entry.contains("fields")) ApplyFields(component, *type, entry["fields"], object, path);
    }
}

// Sets plain values at once and puts references aside for Finish. Fields of the type's registered
// bases are accepted as well as its own.
void SceneBuilder::ApplyFields(Component& component, const ComponentType& type, const json& fields, GameObject& origin,
                               const std::string& path) {
    if (!fields.is_object()) {
        Error(path, type.name + ": \"fields\" must be an object of field names");
        return;
    }
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = _registry.FindField(type, name);
        const std::string where = path + ": " + type.name + "." + name;
        if (!field) {
            // An unknown field is a warning, not a refusal: it is left out and the game can still
            // start.
            Warning(path, type.name + ": unknown field \"" + name + "\"; it is ignored");
            continue;
        }
        // References wait until every object of the scope exists.
        if (field->isReference) _pending.push_back({&component, field, &value, &origin, where});
        else ApplyField(component, *field, value, origin, where);
    }
}

// Serves both the plain values from ApplyFields and the deferred references from Finish. A failed
// read or an exception becomes one refusal that names the field, and building goes on.
void SceneBuilder::ApplyField(Component& component, const FieldInfo& field, const json& value, GameObject& origin,
                              const std::string& where) {
    Resolver resolver(*this, &origin);
    std::string error;
    bool ok = false;
    try {
        ok = field.apply(component, value, resolver, error);
    } catch (const std::exception& e) {
        // A hand-written field reader may ask the JSON for the wrong kind of value.
        error = std::string("unreadable value: ") + e.what();
    }
    if (ok) return;
    // The resolver knows why a look-up failed, so its text replaces the reader's. If neither gave
    // a reason, the value itself is shown.
    if (!resolver.lastError.empty()) error = resolver.lastError;
    DataRefusals::Refuse(_file, where + ": " + (error.empty() ? "unreadable value " + Describe(value) : error));
}

// Each entry picks an object by a path from the instance's root, changes its settings and then, if
// a component is named, that component's fields. Entries run in order after the template is
// complete, so they replace its values and a later entry wins over an earlier one.
void SceneBuilder::ApplyOverrides(GameObject& root, const json& list, const std::string& path) {
    if (!list.is_array()) {
        Error(path, "\"overrides\" must be an array");
        return;
    }
    for (const json& entry : list) {
        if (!entry.is_object()) {
            Error(path, "an override must be an object, not " + Describe(entry));
            continue;
        }
        // A missing path, an empty one or "." means the instance's root itself.
        std::string target = ".";
        if (entry.contains("path")) {
            if (!entry["path"].is_string()) {
                Error(path, "override: \"path\" must be a text");
                continue;
            }
            target = entry["path"].get<std::string>();
        }
        const std::string where = target == "." || target.empty() ? path : path + "/" + target;
        CheckKeys(entry, {"path", "component", "fields", "active", "position", "rotation", "scale", "tag", "layer"},
                  [&](const std::string& what) { Warning(where, "override: " + what); });
        GameObject* object = Walk(&root, target);
        if (!object) {
            Error(path, "override: the instance has no object \"" + target + "\"");
            continue;
        }
        // Applied before the component is looked at, so the settings take effect even when the
        // component part of the entry is refused.
        ApplySettings(*object, entry, where);
        if (!entry.contains("component")) {
            if (entry.contains("fields")) Error(where, "override: \"fields\" needs the \"component\" they belong to");
            continue;
        }
        if (!entry["component"].is_string()) {
            Error(where, "override: \"component\" must be a type name");
            continue;
        }
        const std::string typeName = entry["component"].get<std::string>();
        Component* component = FindComponent(*object, typeName);
        // FindComponent may return a derived component for a base name, so the fields are looked
        // up on the component's own type rather than on the written one.
        const ComponentType* type = component ? _registry.Find(component->TypeName()) : nullptr;
        if (!type) {
            Error(where, "override: no " + typeName + " component to override");
            continue;
        }
        // A reference set here waits in this builder's list, not the template's, so it is resolved
        // in the scope that contains the instance and can reach objects outside the template.
        if (entry.contains("fields")) ApplyFields(*component, *type, entry["fields"], *object, where);
    }
}

// The children are queued rather than built, so Step can pause between them. Each entry keeps a
// pointer to the parent's transform, so the parent must still exist when its children are built.
void SceneBuilder::QueueChildren(const json& node, Transform& parent, const std::string& path) {
    if (!node.contains("children")) return;
    const json& children = node["children"];
    if (!children.is_array()) {
        Error(path, "\"children\" must be an array");
        return;
    }
    // Depth first, in the written order, so siblings keep their order.
    for (auto it = children.rbegin(); it != children.rend(); ++it) _queue.push_front({&*it, &parent, path, false});
}

// Belongs after Step has returned true, because a reference may name an object that is built last.
// Fills the deferred references first and then gives the held roots their active state back.
void SceneBuilder::Finish() {
    std::vector<PendingRef> pending;
    // Swapping empties the member before the loop, so a second call does not apply the same
    // references again.
    pending.swap(_pending);
    for (const PendingRef& ref : pending) {
        // A component can be destroyed between its creation and this point, for example when the
        // build is spread over several steps.
        if (ref.component->IsDestroyed()) continue;
        ApplyField(*ref.component, *ref.field, *ref.value, *ref.origin, ref.where);
    }
    // Comes after the references, so that a root does not become active while its fields are still
    // waiting to be filled.
    for (auto& [object, active] : _held) {
        if (!object->IsDestroyed()) object->SetActive(active);
    }
    _held.clear();
}

bool SceneBuilder::IsRoot(const GameObject* object) const {
    return std::find(_roots.begin(), _roots.end(), object) != _roots.end();
}

// Follows a path one name at a time and returns null as soon as a step leads nowhere. An empty
// path gives the start object. Empty parts and "." are skipped, so "A//B" and "A/./B" both mean
// "A/B".
GameObject* SceneBuilder::Walk(GameObject* start, std::string_view path) const {
    GameObject* at = start;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        // Without a slash the count is npos, which takes the whole rest of the path as the last
        // part.
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            Transform* parent = at->transform().Parent();
            // Going up stops at this builder's roots, so a path inside a template cannot climb
            // into the scene that holds the instance, even though its root may have a parent
            // there.
            at = IsRoot(at) || !parent ? nullptr : &parent->gameObject();
            continue;
        }
        GameObject* next = nullptr;
        // Among siblings of the same name the first live one is taken.
        for (Transform* child : at->transform().Children()) {
            if (!child->gameObject().IsDestroyed() && child->gameObject().Name() == part) {
                next = &child->gameObject();
                break;
            }
        }
        at = next;
    }
    return at;
}

// A path starting with "." or ".." as its first part is followed from the origin. Others start at
// the top: in a template below its root, whose name is left out, and in a scene with the name of a
// root. "Body/Wheel" is thus a grandchild of the template's root, but a child of the scene root
// "Body".
GameObject* SceneBuilder::FindPath(std::string_view path, GameObject* origin) const {
    const bool relative = path == "." || path == ".." || path.starts_with("./") || path.starts_with("../");
    if (relative) return Walk(origin, path);
    if (_roots.empty()) return nullptr;
    if (_scope == Scope::Template) return Walk(_roots.front(), path);
    // A leading slash is optional in a scene: "/Body" and "Body" find the same root.
    if (path.starts_with("/")) path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : _roots) {
        // The first live root of that name decides: if the rest of the path fails below it, later
        // roots of the same name are not tried.
        if (root->Name() == first && !root->IsDestroyed())
            return Walk(root, slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1));
    }
    return nullptr;
}

// The names are compared before the registry is asked, so a type that is not registered still
// matches itself.
bool SceneBuilder::IsA(std::string_view typeName, std::string_view wanted, int depth) const {
    if (typeName == wanted) return true;
    const ComponentType* type = _registry.Find(typeName);
    // Bases are plain names and could form a loop; the depth limit ends the recursion then.
    if (!type || depth > 16) return false;
    for (const std::string& base : type->bases) {
        if (IsA(base, wanted, depth + 1)) return true;
    }
    return false;
}

Component* SceneBuilder::FindComponent(GameObject& object, std::string_view typeName) const {
    // An exact type first, so a base name only picks a derived component when no exact one exists.
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyed() && c->TypeName() == typeName) return c.get();
    }
    // Reached when no component has the exact type; the first live one derived from it, in
    // component order, is taken.
    for (const auto& c : object.Components()) {
        if (!c->IsDestroyed() && IsA(c->TypeName(), typeName)) return c.get();
    }
    return nullptr;
}

// Estimates how many objects a node will give without building any. It starts with the keys of the
// templates being built around this builder, so an instance that would close a cycle adds no
// template objects.
std::size_t SceneBuilder::CountObjects(const json& node) const {
    std::vector<std::string> chain;
    for (const ChainLink& link : _chain) chain.push_back(link.first);
    return CountObjects(node, chain);
}

std::size_t SceneBuilder::CountObjects(const json& node, std::vector<std::string>& chain) const {
    if (!node.is_object()) return 0;
    std::size_t count = 1;
    if (node.contains("instance")) {
        // An instance node makes no object besides its template's, as the template's root is the
        // object. A template with a root and two children counts 3, and an instance of it with one
        // extra child counts 4.
        count = 0;
        if (node["instance"].is_string()) {
            const std::string key = TemplateLibrary::Key(node["instance"].get<std::string>());
            const DataFile* data = std::find(chain.begin(), chain.end(), key) == chain.end()
                                       ? _templates.Find(node["instance"].get<std::string>())
                                       : nullptr;
            if (data) {
                // The key stays in the list only while its template is being counted, so a cycle
                // ends the descent but siblings using the same template are each counted.
                chain.push_back(key);
                count = CountObjects(*data->data, chain);
                chain.pop_back();
            }
        }
    }
    if (node.contains("children") && node["children"].is_array()) {
        for (const json& child : node["children"]) count += CountObjects(child, chain);
    }
    return count;
}

} // namespace engine
