// Scene and prefab files to objects. Errors stop the build with one message
// naming the file, the object path and the field; references are resolved
// after every object of the file exists.
#include "engine/scene/SceneLoader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Turns scene and prefab JSON into live objects in a World. The loader reads and parses a file,
// keeping each parsed prefab for reuse, then hands the description to a builder made for that one
// build. The builder walks the tree depth first, creating objects, setting their fields and
// collecting references to other objects as fixups, which are run once the tree stands. The
// current file, object, component and field are builder state, so a deep failure can name its
// place. Failures travel as SceneError up to the two build entry points, which return the text; an
// empty string means success.
struct SceneError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Counts prefabs inside prefabs, not children inside objects. From a scene, instances at depths 0
// to 15 are built and one at depth 16 is refused, which ends a prefab that contains itself.
constexpr int kMaxPrefabDepth = 16;

// A key that Apply learns to read must be added here too, or Build refuses the object before Apply
// sees it. 'set' is listed for every object, but Build accepts it just on prefab instances.
const std::set<std::string, std::less<>> kObjectKeys = {"name", "prefab", "tag", "layer", "active", "position",
                                                       "rotation", "scale", "rect", "components", "children", "set"};
const std::set<std::string, std::less<>> kRectKeys = {"anchorMin", "anchorMax", "pivot", "size", "stretch"};

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

}  // namespace

// Serves one build: the fixups, roots and saved position belong to a single file and the prefabs
// it pulls in. It is also the LoadContext handed to field readers, which is how a field asks for a
// reference.
class SceneBuilder final : public LoadContext {
public:
    // The prefab function returns a parsed description and fills in its label (second argument),
    // or returns null and fills in the error (third).
    SceneBuilder(World& world, std::string file, std::function<const Json*(std::string_view, std::string&, std::string&)> prefab)
        : world_(world), file_(std::move(file)), loadPrefab_(std::move(prefab)) {}

    // Objects built without a parent, in file order; Resolve looks up the first name of a path
    // among them. Building a prefab under a parent adds nothing here.
    std::vector<GameObject*> roots;
    GameObject* firstCreated = nullptr;  // the top of what a failed build leaves behind

    // Creates the object for one description and, through Apply, everything below it. An object
    // does not exist while its keys are checked, so those errors are reported against the parent.
    GameObject* Build(const Json& j, GameObject* parent, int depth, bool prefabRoot = false) {
        if (!j.is_object()) Fail(parent, "expected an object description, got " + JsonTypeName(j));
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!kObjectKeys.contains(it.key())) Fail(parent, "unknown key " + Quote(it.key()) + NameHint(j));
        GameObject* object = nullptr;
        if (j.contains("prefab")) {
            if (depth >= kMaxPrefabDepth) Fail(parent, "prefabs nested too deeply (a prefab that contains itself?)");
            if (!j["prefab"].is_string()) Fail(parent, "'prefab' must be a prefab name");
            const std::string name = j["prefab"].get<std::string>();
            std::string label, error;
            // The description is read by reference while prefabs nested in it are loaded, so it
            // has to stay at the same address until this instance is done.
            const Json* prefab = loadPrefab_(name, label, error);
            if (!prefab) Fail(parent, error);
            // While the prefab's own description is built, errors name the prefab's file and paths
            // do not see the outer scope. Both are put back before the instance's own keys are
            // read, because those were written in the outer file. A throw skips the restore, which
            // does no harm since it ends the build.
            const std::string savedFile = std::exchange(file_, label);
            GameObject* savedScope = scope_;
            scope_ = nullptr;
            object = Build(*prefab, parent, depth + 1, true);
            file_ = savedFile;
            scope_ = savedScope;
            // The instance's keys go on top of what the prefab set: a name or position replaces
            // the prefab's, while listed components and children are added to those already there.
            Apply(object, j, depth);
            // Overrides come last, so they can also reach components and children that the
            // instance itself has just added.
            if (j.contains("set")) ApplyOverrides(object, j["set"]);
            return object;
        }
        if (!j.contains("name") || !j["name"].is_string())
            Fail(parent, "every object needs a \"name\" (a string)");
        // The presence of "rect" decides here that the object is made as a UI rectangle; Apply
        // later fails if "rect" is given for an object that has no RectTransform.
        object = world_.CreateObject(j["name"].get<std::string>(), parent, j.contains("rect"));
        // Parents are created before their children, so the first object made in a prefab build is
        // the top of the whole instance.
        if (!firstCreated) firstCreated = object;
        if (!parent) roots.push_back(object);
        if (prefabRoot) scope_ = object;  // paths inside a prefab start at its root
        Apply(object, j, depth);
        if (j.contains("set")) Fail(object, "'set' overrides fields of a prefab instance; this object is not one");
        return object;
    }

    // Call once, after the last Build. Fixups run in the order they were asked for, and the first
    // missing target or rejected assignment ends the build.
    void ResolveAll() {
        for (auto& f : fixups_) {
            GameObject* target = Resolve(f.path, f.from, f.scope);
            if (!target) throw SceneError(f.where + ": no object at path " + Quote(f.path));
            const std::string error = f.assign(target);
            if (!error.empty()) throw SceneError(f.where + ": " + Quote(f.path) + ": " + error);
        }
    }

    // Called by field readers during a read. The place text, object and scope are captured now
    // because all of them will have moved on by the time ResolveAll runs. `assign` gets the target
    // and returns an empty string, or the reason it refuses the target.
    void ResolveLater(std::string path, std::function<std::string(GameObject*)> assign) override {
        fixups_.push_back({std::move(path), current_, scope_, Where(), std::move(assign), currentComponent_, field_});
    }
    GameObject* CurrentObject() const override { return current_; }

    // The one way out on bad input: it never returns, so callers use the checked value right after
    // it. A null `at` names the file alone.
    [[noreturn]] void Fail(const GameObject* at, const std::string& message) const {
        std::string where = file_;
        if (at) where += ": object " + Quote(at->Path());
        throw SceneError(where + ": " + message);
    }

private:
    // A reference waiting for its target. `from` is where relative paths start, `scope` is the
    // prefab root for other paths, or null to search the scene's roots, and `where` is the
    // ready-made start of an error message.
    struct Fixup {
        std::string path;
        GameObject* from;
        GameObject* scope;
        std::string where;
        std::function<std::string(GameObject*)> assign;
        const Component* component = nullptr;  // whose field asked, and which field
        std::string field;
    };

    // Names an object that has not been created yet by the name in its description; gives nothing
    // when that is absent or not a string.
    static std::string NameHint(const Json& j) {
        return j.contains("name") && j["name"].is_string() ? " in object " + Quote(j["name"].get<std::string>()) : "";
    }

    std::string Where() const {
        std::string w = file_ + ": object " + Quote(current_ ? current_->Path() : "?");
        if (!component_.empty()) w += ": component " + Quote(component_);
        if (!field_.empty()) w += ": field " + Quote(field_);
        return w;
    }

    // Paths starting with "." or ".." are relative to the asking object. Others start at the
    // prefab root when there is a scope, and an empty path is then that root itself. With no scope
    // the first part names a root: "Canvas/Panel/Title" looks for "Panel/Title" under a root
    // called "Canvas". Null means not found.
    GameObject* Resolve(const std::string& path, GameObject* from, GameObject* scope) const {
        if (path == "." ) return from;
        if (path.starts_with("./")) return from ? from->Find(path.substr(2)) : nullptr;
        if (path == ".." || path.starts_with("../")) return from ? from->Find(path) : nullptr;
        if (scope) return path.empty() ? scope : scope->Find(path);
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        const std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        // Roots may share a name, so a root without the rest of the path does not end the search;
        // the next one of that name is tried.
        for (GameObject* root : roots)
            if (root->name() == first)
                if (GameObject* hit = rest.empty() ? root : root->Find(rest)) return hit;
        return nullptr;
    }

    // Turns a FieldError from the shared vector reader into a SceneError, the type the build entry
    // points catch.
    template <class V>
    V ReadVec(GameObject* o, const Json& j, const char* key) {
        V v{};
        if constexpr (std::is_same_v<V, Vec3>) v = Vec3(0, 0, 0);
        try {
            FieldTraits<V>::Read(v, j, *this);
        } catch (const FieldError& e) {
            Fail(o, std::string("'") + key + "': " + e.what());
        }
        return v;
    }

    // Sets just the keys that are present, so it serves both a new object and a second pass over a
    // prefab instance, where absent keys keep the prefab's values.
    void Apply(GameObject* o, const Json& j, int depth) {
        current_ = o;
        if (j.contains("name")) {
            if (!j["name"].is_string()) Fail(o, "\"name\" must be a string");
            o->SetName(j["name"].get<std::string>());
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) Fail(o, "\"tag\" must be a string");
            o->SetTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) {
            const Json& l = j["layer"];
            // Numbers 0 to 31 are taken as they are, and strings must be a known layer name. A
            // number such as 32 fails both tests and ends in the error.
            if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) o->SetLayer(l.get<int>());
            else if (l.is_string() && world_.LayerFromName(l.get<std::string>()) >= 0) o->SetLayer(world_.LayerFromName(l.get<std::string>()));
            else Fail(o, "unknown layer " + l.dump());
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) Fail(o, "\"active\" must be true or false");
            // Written before the components and children of this description are made.
            o->activeSelf_ = j["active"].get<bool>();
        }
        Transform& t = o->transform();
        if (j.contains("rect")) {
            RectTransform* r = o->rectTransform();
            if (!r) Fail(o, "\"rect\" on an object whose prefab is not a UI rectangle");
            const Json& rj = j["rect"];
            if (!rj.is_object()) Fail(o, "\"rect\" must be an object");
            for (auto it = rj.begin(); it != rj.end(); ++it)
                if (!kRectKeys.contains(it.key())) Fail(o, "unknown key " + Quote(it.key()) + " in \"rect\"");
            // Handled before the other keys so they can refine it: "stretch" true with "size" [0,
            // -40] gives anchors (0, 0) to (1, 1) and a size delta of (0, -40). False changes
            // nothing.
            if (rj.contains("stretch")) {
                if (!rj["stretch"].is_boolean()) Fail(o, "\"stretch\" must be true or false");
                if (rj["stretch"].get<bool>()) {
                    r->SetAnchorMin({0, 0});
                    r->SetAnchorMax({1, 1});
                    r->SetSizeDelta({0, 0});
                }
            }
            if (rj.contains("anchorMin")) r->SetAnchorMin(ReadVec<Vec2>(o, rj["anchorMin"], "anchorMin"));
            if (rj.contains("anchorMax")) r->SetAnchorMax(ReadVec<Vec2>(o, rj["anchorMax"], "anchorMax"));
            if (rj.contains("pivot")) r->SetPivot(ReadVec<Vec2>(o, rj["pivot"], "pivot"));
            if (rj.contains("size")) r->SetSizeDelta(ReadVec<Vec2>(o, rj["size"], "size"));
        }
        if (j.contains("position")) {
            const Vec3 p = ReadVec<Vec3>(o, j["position"], "position");
            // On a UI rectangle x and y are the anchored position and just z goes to the local
            // position; elsewhere all three are local.
            if (RectTransform* r = o->rectTransform()) {
                r->SetAnchoredPosition({p.x, p.y});
                r->localPosition_.z = p.z;
            } else {
                t.localPosition_ = p;
            }
        }
        if (j.contains("rotation")) {
            if (!j["rotation"].is_number()) Fail(o, "\"rotation\" must be a number of degrees");
            t.localRotation_ = j["rotation"].get<float>();
        }
        if (j.contains("scale")) {
            const Json& s = j["scale"];
            if (s.is_number()) t.localScale_ = Vec3(s.get<float>());
            else {
                Vec3 v = ReadVec<Vec3>(o, s, "scale");
                // A flat scale such as [2, 3] becomes (2, 3, 1). ReadVec starts from zeros, so z
                // is set here rather than left to that start value.
                if (s.size() == 2) v.z = 1;
                t.localScale_ = v;
            }
        }
        // Position, rotation and scale may have been written straight to the fields above, so the
        // transform is marked once for all of them.
        t.MarkDirty();
        if (j.contains("components")) {
            if (!j["components"].is_array()) Fail(o, "\"components\" must be a list");
            for (const Json& c : j["components"]) AddComponent(o, c);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) Fail(o, "\"children\" must be a list");
            // The depth is passed on unchanged: ordinary nesting is unlimited here, and only
            // entering a prefab adds to it.
            for (const Json& c : j["children"]) Build(c, o, depth);
        }
        // Building the children moved this to the last of them.
        current_ = o;
    }

    // Adds the component first and then reads its fields one by one into it. "type" and "enabled"
    // belong to the loader and are never looked up as fields.
    void AddComponent(GameObject* o, const Json& c) {
        current_ = o;
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            Fail(o, "each component needs a \"type\" (a string)");
        const std::string typeName = c["type"].get<std::string>();
        const TypeInfo* type = world_.types().Find(typeName);
        if (!type) Fail(o, "unknown component type " + Quote(typeName));
        if (!type->create) Fail(o, "component type " + Quote(typeName) + " is abstract");
        Component* component = o->AddComponent(*type);
        if (!component) Fail(o, "component type " + Quote(typeName) + " cannot be added");
        for (auto it = c.begin(); it != c.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                if (!it->is_boolean()) Fail(o, "component " + Quote(typeName) + ": \"enabled\" must be true or false");
                component->enabled_ = it->get<bool>();
                continue;
            }
            ReadField(o, *component, it.key(), *it);
        }
    }

    // Reads one value into one field, for a component's own description and for overrides alike.
    // The names set here are what Where() puts into any reference the read asks for.
    void ReadField(GameObject* o, Component& component, const std::string& fieldName, const Json& value) {
        const TypeInfo& type = component.type();
        const FieldInfo* field = type.FindField(fieldName);
        if (!field) {
            // The error lists every field of the type, so a misspelt name can be corrected from
            // the message.
            std::string known;
            for (const FieldInfo* f : type.AllFields()) known += (known.empty() ? "" : ", ") + f->name;
            Fail(o, "component " + Quote(type.name) + ": unknown field " + Quote(fieldName) +
                        (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
        }
        current_ = o;
        component_ = type.name;
        field_ = fieldName;
        // A field read again (a prefab instance's override) replaces what the first read made,
        // so the references that read left waiting point at nothing that is still there.
        std::erase_if(fixups_, [&](const Fixup& f) { return f.component == &component && f.field == fieldName; });
        // Marks the fixups this read adds as belonging to this component, so a later read of the
        // same field can find and drop them.
        currentComponent_ = &component;
        try {
            field->read(component, value, *this);
        } catch (const FieldError& e) {
            const std::string message = e.what();
            component_.clear();
            field_.clear();
            Fail(o, "component " + Quote(type.name) + ": field " + Quote(fieldName) + ": " + message);
        }
        // Cleared so that a reference asked for outside a field read is not credited to this
        // field.
        component_.clear();
        field_.clear();
        currentComponent_ = nullptr;
    }

    // Each key is split at its last slash and then at the first dot after it.
    // "Panel/Title/Text.color" sets field "color" of component "Text" on the object "Panel/Title"
    // below the instance, and "Image.color" has no path, so it means the instance root. Dots in
    // the object path are therefore harmless.
    void ApplyOverrides(GameObject* root, const Json& set) {
        if (!set.is_object()) Fail(root, "\"set\" must map \"Path/Component.field\" to values");
        GameObject* savedScope = scope_;
        for (auto it = set.begin(); it != set.end(); ++it) {
            const std::string& key = it.key();
            const size_t slash = key.rfind('/');
            const std::string path = slash == std::string::npos ? "" : key.substr(0, slash);
            const std::string tail = slash == std::string::npos ? key : key.substr(slash + 1);
            const size_t dot = tail.find('.');
            if (dot == std::string::npos) Fail(root, "override " + Quote(key) + " must name Component.field");
            GameObject* target = path.empty() ? root : root->Find(path);
            if (!target) Fail(root, "override " + Quote(key) + ": the prefab has no object " + Quote(path));
            Component* c = target->GetComponentByTypeName(tail.substr(0, dot));
            if (!c) Fail(target, "override " + Quote(key) + ": no component " + Quote(tail.substr(0, dot)));
            // The outer file's scope is in force here, so a path in an override is looked up as
            // that file sees it, while "./" and "../" start from the overridden object.
            ReadField(target, *c, tail.substr(dot + 1), *it);
        }
        scope_ = savedScope;
    }

    World& world_;
    std::string file_;
    std::function<const Json*(std::string_view, std::string&, std::string&)> loadPrefab_;
    // Added to by ResolveLater, thinned out when a field is read again, and run by ResolveAll.
    std::vector<Fixup> fixups_;
    const Component* currentComponent_ = nullptr;
    GameObject* current_ = nullptr;
    // Root of the prefab being built, or null among the scene's own objects.
    GameObject* scope_ = nullptr;
    std::string component_, field_;
};

// On failure `out` is left as it was and `error` reads label:line:column: reason, or label: reason
// when the parser gives no position.
bool ParseJsonText(const std::string& text, const std::string& label, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        size_t line = 1, column = 1;
        const size_t end = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // Keep the parser's explanation, drop its own prefix and position.
        if (auto pos = what.find("syntax error"); pos != std::string::npos) what = what.substr(pos);
        else if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        error = label + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what;
        return false;
    } catch (const Json::exception& e) {
        // A number beyond a double's range ("1e400") is refused by the parser as out of range.
        std::string what = e.what();
        // Drops the bracketed identifier the library puts before its message.
        if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        error = label + ": " + what;
        return false;
    }
}

// Names become file names, so slashes and dots are refused and a name stays within its folder:
// "Level 1" passes, "ui/Menu" and "a.b" do not. The cast is needed because isalnum is undefined
// for negative char values.
bool SceneLoader::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' ')) return false;
    return true;
}

// Does not check the name; SceneExists and BuildScene do that before calling it.
std::filesystem::path SceneLoader::ScenePath(std::string_view name) const {
    return world_.services().assetRoot / "scenes" / (std::string(name) + ".json");
}

bool SceneLoader::SceneExists(std::string_view name) const {
    return IsValidName(name) && std::filesystem::is_regular_file(ScenePath(name));
}

// Each prefab is parsed once and then served from prefabs_, so a later edit to its file is not
// seen while the entry remains. Failures are not stored, and the next request tries the file
// again. The result points into prefabs_.
const SceneLoader::Prefab* SceneLoader::LoadPrefab(std::string_view name, std::string& error) {
    if (auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
    if (!IsValidName(name)) {
        error = "invalid prefab name " + Quote(name);
        return nullptr;
    }
    const auto path = world_.services().assetRoot / "prefabs" / (std::string(name) + ".json");
    const std::string label = "prefabs/" + std::string(name) + ".json";
    const auto text = ReadTextFile(path);
    if (!text) {
        error = "unknown prefab " + Quote(name) + " (no file " + path.string() + ")";
        return nullptr;
    }
    Json root;
    if (!ParseJsonText(*text, label, root, error)) return nullptr;
    return &prefabs_.emplace(std::string(name), Prefab{label, std::move(root)}).first->second;
}

std::string SceneLoader::BuildScene(const std::string& name, SceneSettings& settings) {
    if (!IsValidName(name)) return "Scene " + Quote(name) + " is not a valid scene name";
    const auto path = ScenePath(name);
    const auto text = ReadTextFile(path);
    if (!text) return "Scene " + Quote(name) + " couldn't be loaded: no file " + path.string();
    return BuildFromText(*text, "scenes/" + name + ".json", settings);
}

// Settings change only for keys the file has. They are written before the objects are built, so a
// later error leaves the new values in place.
std::string SceneLoader::BuildFromText(const std::string& text, const std::string& label, SceneSettings& settings) {
    Json doc;
    std::string error;
    if (!ParseJsonText(text, label, doc, error)) return error;
    // Gives the builder the parsed description and its label without exposing the cache.
    auto prefab = [this](std::string_view n, std::string& outLabel, std::string& err) -> const Json* {
        const Prefab* p = LoadPrefab(n, err);
        if (!p) return nullptr;
        outLabel = p->label;
        return &p->root;
    };
    SceneBuilder builder(world_, label, prefab);
    try {
        if (!doc.is_object()) builder.Fail(nullptr, "a scene file is an object with \"objects\"");
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "resolution" && it.key() != "orientation")
                builder.Fail(nullptr, "unknown key " + Quote(it.key()));
        if (doc.contains("resolution")) {
            const Json& r = doc["resolution"];
            if (!r.is_array() || r.size() != 2 || !r[0].is_number() || !r[1].is_number() || r[0].get<float>() <= 0 ||
                r[1].get<float>() <= 0)
                builder.Fail(nullptr, "\"resolution\" must be [width, height]");
            settings.referenceResolution = {r[0].get<float>(), r[1].get<float>()};
        }
        if (doc.contains("orientation")) {
            const Json& o = doc["orientation"];
            if (o == "portrait") settings.orientation = Orientation::Portrait;
            else if (o == "landscape") settings.orientation = Orientation::Landscape;
            else builder.Fail(nullptr, "\"orientation\" must be \"portrait\" or \"landscape\"");
        }
        if (!doc.contains("objects") || !doc["objects"].is_array()) builder.Fail(nullptr, "\"objects\" must be a list");
        for (const Json& o : doc["objects"]) builder.Build(o, nullptr, 0);
        // Waits for the whole list, since a path may start at a root that comes later in the file.
        builder.ResolveAll();
    } catch (const SceneError& e) {
        // Objects made before the error stay in the world; nothing here removes them.
        return e.what();
    }
    return {};
}

// `root` is null when the prefab could not be loaded or failed before its first object was made.
// After a later failure it is the top of the unfinished instance, returned together with the
// message.
std::string SceneLoader::BuildPrefab(std::string_view name, GameObject* parent, GameObject*& root) {
    root = nullptr;
    std::string error;
    const Prefab* prefab = LoadPrefab(name, error);
    if (!prefab) return "Prefab " + Quote(name) + ": " + error;
    auto loadNested = [this](std::string_view n, std::string& outLabel, std::string& err) -> const Json* {
        const Prefab* p = LoadPrefab(n, err);
        if (!p) return nullptr;
        outLabel = p->label;
        return &p->root;
    };
    SceneBuilder builder(world_, prefab->label, loadNested);
    try {
        // Starts at depth 1 because the prefab itself already counts as one level, and as a prefab
        // root so that its paths start at its own top object.
        root = builder.Build(prefab->root, parent, 1, true);
        builder.ResolveAll();
    } catch (const SceneError& e) {
        root = builder.firstCreated;  // the caller removes the half-built instance
        return e.what();
    }
    return {};
}

}  // namespace engine
