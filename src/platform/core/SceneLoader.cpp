// Scene and prefab files to scene objects and components.
#include "platform/core/SceneLoader.hpp"

#include <fstream>
#include <sstream>

#include "platform/core/ContentPath.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TypeRegistry.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::platform::core {

using nlohmann::json;

namespace {

/// A finished error line, thrown while a file is built; it never leaves this file
/// (LoadScene and InstantiatePrefab catch it).
struct LoadError {
  std::string line;
};

// Prefab instances inside each other, which ends the build of a prefab that contains itself. Depth
// counts from 0 in a scene file, so 16 may nest and the 17th is refused.
constexpr int MAX_PREFAB_DEPTH = 16;
/// Levels of children under a root, prefabs' objects included: everything that walks the
/// hierarchy (activation, transforms, destruction) recurses.
constexpr int MAX_OBJECT_DEPTH = 64;
/// Objects one scene file (with its prefabs) or one prefab copy may make.
constexpr std::size_t MAX_OBJECTS = 20000;
/// Bytes of an object's name: names make the paths of error lines and references.
constexpr std::size_t MAX_NAME_BYTES = 256;
/// Lists and objects inside each other in one JSON file.
constexpr int MAX_JSON_DEPTH = 200;

// A root has no leading slash: an empty parent and "Runway" give "Runway", and "Runway" and "Lamp"
// give "Runway/Lamp".
std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

}  // namespace

Result<json> SceneLoader::ReadJson(const std::filesystem::path& path) {
  // Binary mode leaves line ends as they are on disk, so the byte offset of a parse error indexes
  // text exactly.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(path.string() + ": cannot read the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  // Everything that reads content walks it recursively (copies, look-ups, messages), so
  // the nesting is limited before the file is taken in.
  struct TooDeep {};
  // The parser calls this at each opening bracket with the number of levels already open. The
  // outermost value has depth 0, so 200 levels pass and the 201st throws, before the library goes
  // any deeper.
  json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= MAX_JSON_DEPTH)
      throw TooDeep{};
    // True keeps the value; false would make the parser drop it from the result without an error.
    return true;
  };
  try {
    return json::parse(text, limitDepth);
  } catch (const TooDeep&) {
    return Fail(path.string() + ": bad JSON: lists and objects nested deeper than " +
                std::to_string(MAX_JSON_DEPTH) + " levels");
  } catch (const json::parse_error& e) {
    // Line and column of the byte where parsing stopped.
    std::size_t end = e.byte == 0 ? 0 : std::min<std::size_t>(e.byte - 1, text.size());
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        line++;
        column = 1;
      } else {
        column++;
      }
    }
    std::string what = e.what();
    // The library's text has its own prefix with line and column. Only what follows the first ": "
    // after "column" is kept, since the position is already in front; a message of another shape
    // is kept whole.
    std::size_t at = what.find("column");
    at = at == std::string::npos ? std::string::npos : what.find(": ", at);
    std::string reason = at == std::string::npos ? what : what.substr(at + 2);
    return Fail(path.string() + ":" + std::to_string(line) + ":" + std::to_string(column) +
                ": bad JSON: " + reason);
  } catch (const json::exception& e) {
    // A number beyond the range of a double ("number overflow parsing '1e400'"): the
    // library names no place for it.
    std::string what = e.what();
    std::size_t at = what.find("] ");
    return Fail(path.string() +
                ": bad JSON: " + (at == std::string::npos ? what : what.substr(at + 2)));
  }
}

/// One build of a scene or a prefab instance, with its reader and error context.
class SceneBuilder {
 public:
  // The reader starts with a null root, which stands for paths from the scene's roots. Building a
  // prefab swaps in its root and puts the old one back afterwards.
  SceneBuilder(SceneLoader& loader, Scene& scene)
      : _loader(loader), _scene(scene), _reader(scene, nullptr) {}

  /// Builds an object (or prefab instance) from json under parent.
  SceneObject& BuildObject(const json& j, SceneObject* parent, const std::string& file,
                           const std::string& parentPath, int depth) {
    // The error place is worked out before j is known to be an object, so each test guards the
    // next. A name that is too long is replaced by "(unnamed)" to keep it out of the error line.
    std::string where =
        file + ": " +
        JoinPath(parentPath,
                 j.is_object() && j.contains("name") && j["name"].is_string() &&
                         j["name"].get_ref<const std::string&>().size() <= MAX_NAME_BYTES
                     ? j["name"].get<std::string>()
                     : std::string("(unnamed)"));
    if (!j.is_object())
      Fail(file + ": " + (parentPath.empty() ? std::string("objects") : parentPath) +
           ": expected an object, got " + JsonTypeName(j));

    // Prefab instances branch off before the checks below, because they may leave out "name" and
    // may have "overrides".
    if (j.contains("prefab")) return BuildPrefabInstance(j, parent, file, parentPath, depth);

    // Unknown keys are refused rather than skipped, so a misspelt key cannot silently leave a
    // default in place.
    for (const auto& [key, value] : j.items()) {
      if (!IsObjectKey(key)) Fail(where + ": unknown key \"" + key + "\"");
    }
    if (!j.contains("name") || !j["name"].is_string()) Fail(where + ": needs a \"name\" string");
    if (j.contains("overrides")) Fail(where + ": \"overrides\" belongs to a prefab instance");
    std::string name = CheckedName(j["name"], file, parentPath);
    std::string path = JoinPath(parentPath, name);
    // The object is made before its keys, components and children are read, since all of these are
    // applied to it or attached under it.
    SceneObject& object = CreateObject(name, parent, file + ": " + path);
    ApplyObjectKeys(j, object, file + ": " + path);
    BuildComponentsAndChildren(j, object, file, path, depth);
    return object;
  }

  /// Runs the deferred reference look-ups.
  void ResolveReferences() {
    // Must run after the last BuildObject, because a reference may name an object that comes later
    // in the file. Each look-up runs with the root stored for it, so "." in a prefab means that
    // prefab's root and not the one the reader held last.
    auto& deferred = _reader.DeferredList();
    for (std::size_t i = 0; i < deferred.size(); ++i) {
      _reader.SetRoot(deferred[i].root);
      Result<void> resolved = deferred[i].resolve();
      if (!resolved.ok()) Fail(deferred[i].where + ": " + resolved.Error());
    }
    deferred.clear();
  }

  FieldReader& Reader() { return _reader; }

  // Static so that LoadScene can raise the same error before a builder exists. Call it only inside
  // a try that catches LoadError. Being noreturn, it lets the code after a failed check rely on
  // the checked condition.
  [[noreturn]] static void Fail(std::string line) { throw LoadError{std::move(line)}; }

 private:
  // One list serves plain objects, instances and prefab roots; the callers refuse "overrides" and
  // "prefab" where these do not belong.
  static bool IsObjectKey(const std::string& key) {
    return key == "name" || key == "tag" || key == "layer" || key == "active" ||
           key == "position" || key == "rotation" || key == "scale" || key == "components" ||
           key == "children" || key == "prefab" || key == "overrides";
  }

  /// An object's name, refused when longer than MAX_NAME_BYTES.
  static std::string CheckedName(const json& name, const std::string& file,
                                 const std::string& parentPath) {
    // The caller must have checked that name is a string: get_ref throws the library's own
    // exception otherwise, and the callers catch only LoadError.
    const std::string& text = name.get_ref<const std::string&>();
    if (text.size() > MAX_NAME_BYTES)
      Fail(file + ": " + JoinPath(parentPath, "(unnamed)") + ": name: longer than " +
           std::to_string(MAX_NAME_BYTES) + " bytes");
    return text;
  }

  /// A new object, counted against MAX_OBJECTS.
  SceneObject& CreateObject(const std::string& name, SceneObject* parent,
                            const std::string& where) {
    // Counted before creation, so the 20000th object is made and the 20001st is refused without
    // touching the scene. The count spans the builder's life, prefabs included.
    if (++_objects > MAX_OBJECTS)
      Fail(where + ": more than " + std::to_string(MAX_OBJECTS) + " objects in one file");
    return _scene.CreateObject(name, parent);
  }

  /// A position or a scale: three numbers within the world's extent.
  math::Vec3 ReadExtent(const json& v, const std::string& where, const char* key) {
    // The value is decoded first, so a wrong type or length is reported as such before the size of
    // the numbers is looked at.
    math::Vec3 value = ReadValue<math::Vec3>(v, where, key);
    Result<void> limited = CheckLimit(v, limits::EXTENT);
    if (!limited.ok()) Fail(where + ": " + key + ": " + limited.Error());
    return value;
  }

  // Decodes one object key with the codec for T and turns its failure into a LoadError that names
  // the place and the key, as in "FILE: Runway: layer: ...".
  template <class T>
  T ReadValue(const json& v, const std::string& where, const char* key) {
    T value{};
    Result<void> read = FieldCodec<T>::Read(v, value, _reader);
    if (!read.ok()) Fail(where + ": " + key + ": " + read.Error());
    return value;
  }

  // Touches only the keys that are present. This lets one method fill a new object, lay an
  // instance's keys over its prefab's root, and apply a single overridden key.
  void ApplyObjectKeys(const json& j, SceneObject& object, const std::string& where) {
    if (j.contains("tag")) object.SetTag(ReadValue<std::string>(j["tag"], where, "tag"));
    if (j.contains("layer")) {
      int layer = ReadValue<int>(j["layer"], where, "layer");
      // Checked here because SetLayer only logs a bad layer and keeps the old one, while a bad
      // file has to be refused.
      if (layer < 0 || layer >= SceneObject::LAYER_COUNT) Fail(where + ": layer: must be 0 to 31");
      object.SetLayer(layer);
    }
    // Writes the flag directly: SetActive would refresh the subtree in the scene while the object
    // is still half built.
    if (j.contains("active")) object._activeSelf = ReadValue<bool>(j["active"], where, "active");
    Transform& t = object.GetTransform();
    if (j.contains("position")) t.SetLocalPosition(ReadExtent(j["position"], where, "position"));
    if (j.contains("rotation"))
      t.SetLocalRotation(ReadValue<math::Quat>(j["rotation"], where, "rotation"));
    if (j.contains("scale")) t.SetLocalScale(ReadExtent(j["scale"], where, "scale"));
  }

  // Used for plain objects, prefab roots and what an instance adds to its prefab. The depth
  // argument counts prefabs and passes through unchanged; levels of children are counted in
  // _level.
  void BuildComponentsAndChildren(const json& j, SceneObject& object, const std::string& file,
                                  const std::string& path, int depth) {
    std::string where = file + ": " + path;
    if (j.contains("components")) {
      const json& list = j["components"];
      if (!list.is_array())
        Fail(where + ": components: expected a list, got " + JsonTypeName(list));
      for (const json& c : list) BuildComponent(c, object, where);
    }
    if (j.contains("children")) {
      const json& list = j["children"];
      if (!list.is_array()) Fail(where + ": children: expected a list, got " + JsonTypeName(list));
      // An empty list adds no level, so an object at the deepest allowed level may still have
      // "children": [].
      if (list.empty()) return;
      // A root is at level 0, so children may reach level 64 and an object there may have none.
      // The count is a member, not an argument, so a prefab placed at level 10 goes on from 10
      // instead of starting again.
      if (_level >= MAX_OBJECT_DEPTH)
        Fail(where + ": children: objects nested deeper than " + std::to_string(MAX_OBJECT_DEPTH) +
             " levels");
      _level++;
      for (const json& child : list) BuildObject(child, &object, file, path, depth);
      _level--;
    }
  }

  void BuildComponent(const json& c, SceneObject& object, const std::string& where) {
    if (!c.is_object()) Fail(where + ": components: expected an object, got " + JsonTypeName(c));
    if (!c.contains("type") || !c["type"].is_string())
      Fail(where + ": a component needs a \"type\" string");
    std::string typeName = c["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
    if (type == nullptr) Fail(where + ": " + typeName + ": unknown component type");
    // Attached before its fields are set, so the component already has its owner and scene when
    // the field readers run on it.
    Component& component = object.AddComponent(*type);
    SetFields(c, component, *type, where, true);
  }

  // Shared by component entries and override blocks. Fields that are not named keep their values:
  // the type's defaults for a new component, the prefab's values for an override. typeKeyAllowed
  // is false for overrides, where "type" is looked up like any other field name.
  void SetFields(const json& c, Component& component, const TypeInfo& type,
                 const std::string& where, bool typeKeyAllowed) {
    for (const auto& [key, value] : c.items()) {
      std::string fieldWhere = where + ": " + type.name + "." + key;
      if (key == "type" && typeKeyAllowed) continue;
      if (key == "enabled") {
        if (!value.is_boolean())
          Fail(fieldWhere + ": expected true or false, got " + JsonTypeName(value));
        // A plain write to the flag, which runs no enable or disable call during the build.
        component._enabled = value.get<bool>();
        continue;
      }
      const FieldInfo* field = type.FindField(key);
      if (field == nullptr) Fail(fieldWhere + ": unknown field");
      // Set before the read, because a reference is only looked up in ResolveReferences, and its
      // error needs the place of the field it came from.
      _reader.SetWhere(fieldWhere);
      Result<void> read = field->read(component, value, _reader);
      if (!read.ok()) Fail(fieldWhere + ": " + read.Error());
    }
  }

  // Builds in layers, later ones winning: the prefab's content, then the instance's name, its own
  // keys, its overrides, and last the components and children it adds. A position in the prefab
  // file is thus replaced by one on the instance.
  SceneObject& BuildPrefabInstance(const json& j, SceneObject* parent, const std::string& file,
                                   const std::string& parentPath, int depth) {
    std::string where = file + ": " + (parentPath.empty() ? std::string("") : parentPath + "/") +
                        (j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                                     : std::string("(prefab)"));
    for (const auto& [key, value] : j.items()) {
      if (!IsObjectKey(key)) Fail(where + ": unknown key \"" + key + "\"");
    }
    if (!j["prefab"].is_string()) Fail(where + ": prefab: expected a prefab name");
    // Checked before the prefab is fetched and built. A prefab with itself among its children gets
    // here with depth 0, 1, 2 and so on, and stops at 16.
    if (depth >= MAX_PREFAB_DEPTH)
      Fail(where + ": prefabs nested too deep (a prefab that contains itself?)");
    std::string prefabName = j["prefab"].get<std::string>();
    std::filesystem::path prefabFile;
    Result<const json*> found = _loader.Prefab(prefabName, prefabFile);
    if (!found.ok()) Fail(where + ": prefab \"" + prefabName + "\": " + found.Error());
    const json* prefab = *found;

    // The prefab's own objects, with references relative to its root.
    SceneObject* savedRoot = _reader.Root();
    SceneObject& root = BuildPrefabRoot(*prefab, parent, prefabFile.string(), depth + 1);
    if (j.contains("name")) {
      if (!j["name"].is_string())
        Fail(where + ": name: expected a string, got " + JsonTypeName(j["name"]));
      // Renamed once the prefab's content is built, so errors inside the prefab show the name from
      // its own file, and errors from here on show the instance's name.
      root.SetName(CheckedName(j["name"], file, parentPath));
    }
    std::string path = JoinPath(parentPath, root.Name());
    where = file + ": " + path;

    // The instance's own keys and overrides, with references into the instance.
    _reader.SetRoot(&root);
    ApplyObjectKeys(j, root, where);
    if (j.contains("overrides")) ApplyOverrides(j["overrides"], root, where);
    // Restored before the added components and children are read: they belong to the file that
    // holds the instance, so their references start from that file's root, not from the prefab's.
    _reader.SetRoot(savedRoot);
    BuildComponentsAndChildren(j, root, file, path, depth);
    return root;
  }

  SceneObject& BuildPrefabRoot(const json& prefab, SceneObject* parent, const std::string& file,
                               int depth) {
    SceneObject* savedRoot = _reader.Root();
    // The root must exist before its components read references relative to it, so
    // the root's own keys are built here rather than through BuildObject.
    if (!prefab.is_object() || prefab.contains("prefab"))
      Fail(file + ": a prefab file holds one object");
    for (const auto& [key, value] : prefab.items()) {
      if (!IsObjectKey(key) || key == "overrides") Fail(file + ": unknown key \"" + key + "\"");
    }
    if (!prefab.contains("name") || !prefab["name"].is_string())
      Fail(file + ": needs a \"name\" string");
    std::string name = CheckedName(prefab["name"], file, "");
    SceneObject& root = CreateObject(name, parent, file + ": " + name);
    _reader.SetRoot(&root);
    ApplyObjectKeys(prefab, root, file + ": " + name);
    BuildComponentsAndChildren(prefab, root, file, name, depth);
    _reader.SetRoot(savedRoot);
    return root;
  }

  // Changes objects the prefab has already built, so it must run after BuildPrefabRoot. Keys are
  // paths below the root, with "." or an empty key for the root itself. A path or component that
  // does not exist is an error; nothing is added here.
  void ApplyOverrides(const json& overrides, SceneObject& root, const std::string& where) {
    if (!overrides.is_object())
      Fail(where + ": overrides: expected an object, got " + JsonTypeName(overrides));
    for (const auto& [path, block] : overrides.items()) {
      Transform* t =
          path.empty() || path == "." ? &root.GetTransform() : root.GetTransform().Find(path);
      std::string target = where + ": overrides: \"" + path + "\"";
      if (t == nullptr) Fail(target + ": no such object in the prefab");
      if (!block.is_object()) Fail(target + ": expected an object, got " + JsonTypeName(block));
      SceneObject& object = t->Owner();
      std::string objectWhere = where + (path.empty() || path == "." ? std::string() : "/" + path);
      for (const auto& [key, value] : block.items()) {
        if (key == "active" || key == "tag" || key == "layer" || key == "position" ||
            key == "rotation" || key == "scale" || key == "name") {
          if (key == "name") {
            object.SetName(ReadValue<std::string>(value, objectWhere, "name"));
          } else {
            // Wrapped as an object with one key, such as {"active": false}, so an override goes
            // through the same checks and messages as an object's own keys.
            json single = json::object();
            single[key] = value;
            ApplyObjectKeys(single, object, objectWhere);
          }
          continue;
        }
        // A key that is not one of the object's own is taken as a component type.
        const TypeInfo* type = TypeRegistry::Instance().Find(key);
        if (type == nullptr) Fail(objectWhere + ": " + key + ": unknown component type");
        Component* component = nullptr;
        // The match is on the exact registered type, and the first one wins: of two components of
        // the same type, the block changes the one attached first.
        for (const auto& c : object.Components()) {
          if (c->Type() == type) {
            component = c.get();
            break;
          }
        }
        if (component == nullptr)
          Fail(objectWhere + ": " + key + ": the prefab has no such component here");
        if (!value.is_object()) Fail(objectWhere + ": " + key + ": expected an object of fields");
        SetFields(value, *component, *type, objectWhere, false);
      }
    }
  }

  SceneLoader& _loader;
  Scene& _scene;
  // One reader for the whole build, so the references of the scene and all its prefabs wait in one
  // list until ResolveReferences.
  FieldReader _reader;
  int _level = 0;  // levels of children above the object being built
  std::size_t _objects = 0;
};

// Only a file that parsed is stored, so a failed one is read again at the next request. The
// returned pointer leads into the map, whose entries do not move when nested prefabs are added
// during a build; ClearCache ends its life.
Result<const json*> SceneLoader::Prefab(std::string_view name, std::filesystem::path& file) {
  auto it = _prefabs.find(name);
  if (it == _prefabs.end()) {
    Result<std::filesystem::path> found =
        ContentFile(_contentDir, _contentDir / "prefabs", std::string(name) + ".json");
    if (!found.ok()) return Fail("not a prefab name: " + found.Error());
    std::filesystem::path path = _contentDir / "prefabs" / (std::string(name) + ".json");
    Result<json> parsed = ReadJson(path);
    if (!parsed.ok()) return Fail(parsed.Error());
    it = _prefabs.emplace(std::string(name), std::make_pair(path, std::move(*parsed))).first;
  }
  file = it->second.first;
  return &it->second.second;
}

// Builds into a new scene that is handed out only after each object and reference has succeeded.
// On an error the half-built scene is destroyed with its unique_ptr, and the caller gets just the
// line.
Result<std::unique_ptr<Scene>> SceneLoader::LoadScene(const std::filesystem::path& file,
                                                      std::string name, int buildIndex) {
  Result<std::filesystem::path> found = ContentFile(_contentDir, _contentDir, file.string());
  if (!found.ok()) return Fail(file.string() + ": " + found.Error());
  std::filesystem::path path = _contentDir / file;
  Result<json> read = ReadJson(path);
  if (!read.ok()) return Fail(read.Error());
  json& j = *read;
  auto scene = std::make_unique<Scene>(std::move(name), buildIndex);
  std::string fileName = path.string();
  try {
    if (!j.is_object()) SceneBuilder::Fail(fileName + ": expected an object with \"objects\"");
    for (const auto& [key, value] : j.items()) {
      if (key != "objects") SceneBuilder::Fail(fileName + ": unknown key \"" + key + "\"");
    }
    if (!j.contains("objects") || !j["objects"].is_array())
      SceneBuilder::Fail(fileName + ": needs an \"objects\" list");
    SceneBuilder builder(*this, *scene);
    // Top-level objects start with no parent, an empty path and prefab depth 0. They are all built
    // before any reference is resolved, so two roots can refer to each other in either order.
    for (const json& o : j["objects"]) builder.BuildObject(o, nullptr, fileName, "", 0);
    builder.ResolveReferences();
  } catch (const LoadError& e) {
    return Fail(e.line);
  }
  return scene;
}

// Runs a made-up instance with just a "prefab" key through the same builder as a file, so limits
// and references work alike. "instantiate" takes the place of the file name, giving errors such as
// "instantiate: (prefab): prefab "X": ...".
SceneObject* SceneLoader::InstantiatePrefab(Scene& scene, std::string_view prefab,
                                            const math::Vec3& position, const math::Quat& rotation,
                                            SceneObject* parent) {
  bool wasAwake = scene._awake;
  scene._awake = false;  // no lifecycle calls until the copy is complete
  // Objects from this index on belong to this copy, which is how the error path finds them.
  std::size_t firstNew = scene._objects.size();
  SceneObject* root = nullptr;
  try {
    SceneBuilder builder(*this, scene);
    json instance = {{"prefab", std::string(prefab)}};
    root = &builder.BuildObject(instance, parent, "instantiate", "", 0);
    builder.ResolveReferences();
  } catch (const LoadError& e) {
    Log::Error(e.line);
    // Take back what was built; it never ran a lifecycle call.
    for (std::size_t i = firstNew; i < scene._objects.size(); ++i) {
      SceneObject& o = *scene._objects[i];
      // Only the copy's root hangs directly under parent; the other new objects have a parent
      // inside the copy.
      if (o.Parent() == parent) scene.Destroy(o);
    }
    // Put back on the error path too, or one bad prefab would leave the whole scene marked as not
    // awake.
    scene._awake = wasAwake;
    return nullptr;
  }
  // The world pose replaces any position and rotation from the prefab file but leaves its scale.
  // It is set before the refresh, so the first lifecycle calls already see the object in its
  // place.
  root->GetTransform().SetPositionAndRotation(position, rotation);
  scene._awake = wasAwake;
  if (wasAwake) scene.RefreshSubtree(*root);
  return root;
}

}  // namespace pw::platform::core
