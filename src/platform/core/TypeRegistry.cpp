// The registry of component types, and reading field values of the common kinds.
#include "platform/core/TypeRegistry.hpp"

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::platform::core {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Add(const TypeInfo& info) {
  for (const TypeInfo* existing : _types) {
    if (existing == &info) return;
    if (existing->name == info.name) {
      Log::Error("component type '" + info.name + "' is registered twice");
      return;
    }
  }
  _types.push_back(&info);
}

void TypeRegistry::Remove(const TypeInfo& info) {
  std::erase(_types, &info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const TypeInfo* t : _types) {
    if (t->name == name) return t;
  }
  return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const auto& m : methods) {
    if (m.name == method) return &m;
  }
  return nullptr;
}

// --- Field values ---------------------------------------------------------------------------

std::string JsonTypeName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "a whole number";
    case nlohmann::json::value_t::number_float:
      return "a number";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::array:
      return "a list";
    case nlohmann::json::value_t::object:
      return "an object";
    default:
      return "something else";
  }
}

void ReadNumbers(const nlohmann::json& v, float* out, int n) {
  std::string expected = "expected a list of " + std::to_string(n) + " numbers";
  if (!v.is_array() || v.size() != static_cast<std::size_t>(n)) {
    throw FieldError{expected + ", got " +
                     (v.is_array() ? std::to_string(v.size()) + " items" : JsonTypeName(v))};
  }
  for (int i = 0; i < n; ++i) {
    const auto& item = v[static_cast<std::size_t>(i)];
    if (!item.is_number())
      throw FieldError{expected + ", item " + std::to_string(i) + " is " + JsonTypeName(item)};
    out[i] = item.get<float>();
  }
}

void FieldCodec<math::Quat>::Read(const nlohmann::json& v, math::Quat& out, FieldReader&) {
  math::Vec3 euler;
  try {
    ReadNumbers(v, &euler.x, 3);
  } catch (const FieldError& e) {
    throw FieldError{e.what + " (euler angles in degrees)"};
  }
  out = math::FromEulerDegrees(euler);
}

std::string ReadPath(const nlohmann::json& v) {
  if (v.is_null()) return {};
  if (!v.is_string()) throw FieldError{"expected an object path or null, got " + JsonTypeName(v)};
  return v.get<std::string>();
}

SceneObject& FieldReader::Resolve(std::string_view path) const {
  SceneObject* found = nullptr;
  if (_root != nullptr) {
    Transform* t = path == "." ? &_root->GetTransform() : _root->GetTransform().Find(path);
    found = t != nullptr ? &t->Owner() : nullptr;
  } else {
    found = _scene.FindByPath(path);
  }
  if (found == nullptr) throw FieldError{"no object at \"" + std::string(path) + "\""};
  return *found;
}

void FieldCodec<Ref<SceneObject>>::Read(const nlohmann::json& v, Ref<SceneObject>& out,
                                        FieldReader& reader) {
  std::string path = ReadPath(v);
  out = nullptr;
  if (path.empty()) return;
  Ref<SceneObject>* target = &out;
  reader.Defer([target, path, &reader] { *target = &reader.Resolve(path); });
}

void FieldCodec<SceneCall>::Read(const nlohmann::json& v, SceneCall& out, FieldReader& reader) {
  if (!v.is_object() || !v.contains("target") || !v.contains("call") || !v["call"].is_string() ||
      v.size() != 2) {
    throw FieldError{"expected {\"target\": \"object/path\", \"call\": \"Component.Operation\"}"};
  }
  std::string path = ReadPath(v["target"]);
  std::string call = v["call"].get<std::string>();
  std::size_t dot = call.find('.');
  if (path.empty() || dot == std::string::npos) {
    throw FieldError{"expected {\"target\": \"object/path\", \"call\": \"Component.Operation\"}"};
  }
  std::string typeName = call.substr(0, dot);
  std::string methodName = call.substr(dot + 1);
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (type == nullptr) throw FieldError{typeName + ": unknown component type"};
  const MethodInfo* method = type->FindMethod(methodName);
  if (method == nullptr) throw FieldError{typeName + " has no operation \"" + methodName + "\""};
  out.method = method;
  SceneCall* target = &out;
  reader.Defer([target, path, type, &reader] {
    SceneObject& object = reader.Resolve(path);
    for (const auto& c : object.Components()) {
      if (c->Type() == type) {
        target->target = c.get();
        return;
      }
    }
    throw FieldError{"no " + type->name + " on \"" + path + "\""};
  });
}

void SceneCall::Invoke() const {
  Component* c = target.Get();
  if (c != nullptr && method != nullptr && !c->IsDestroying()) method->call(*c);
}

void InvokeAll(const SceneCalls& calls) {
  // A call may change the list's owner; walk a copy.
  SceneCalls copy = calls;
  for (const SceneCall& call : copy) call.Invoke();
}

}  // namespace pw::platform::core
