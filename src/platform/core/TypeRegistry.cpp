// The registry of component types, and reading field values of the common kinds.
#include "platform/core/TypeRegistry.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::platform::core {

// Holds the table of component types by name and turns JSON field values into typed ones,
// reporting bad input as a failed Result with a readable message. Plain values are converted at
// once, while references to scene objects are handed to the FieldReader as deferred steps that
// resolve the path later. A scene call joins the two: its type and operation come from the
// registry during reading, its target component from the deferred step, and Invoke later runs the
// operation on that target.
TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

// Stores the address, not a copy, so info must stay in place until Remove. Adding the same object
// again is silently accepted; a different object with a taken name is logged and left out, and the
// first one stays.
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

// Matches by address, so removing a type that Add refused as a duplicate name leaves the
// registered one in place.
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

Result<float> ReadFloat(const nlohmann::json& v) {
  if (!v.is_number()) return Fail("expected a number, got " + JsonTypeName(v));
  const double d = v.get<double>();
  // Written as a negated <= so that NaN fails too. The test must come before the cast, because
  // converting a double beyond the float range, such as 1e39, is undefined.
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
    return Fail("number out of range");
  return static_cast<float>(d);
}

// Both bounds are inclusive. A list is checked item by item and the first offender is named by its
// index, counted from 0. A value that is not a number passes, since this only judges size.
Result<void> CheckLimit(const nlohmann::json& v, const FieldLimit& limit) {
  if (v.is_array()) {
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) continue;  // the field's own reading names it
      Result<void> item = CheckLimit(v[i], limit);
      if (!item.ok()) return Fail("item " + std::to_string(i) + ": " + item.Error());
    }
    return Ok();
  }
  if (!v.is_number()) return Ok();
  const double d = v.get<double>();
  // The 1e15 cut keeps the cast to long long well within range.
  auto shown = [](double bound) {
    // Whole bounds as whole numbers ("1025", "-1000000"), others as JSON writes them.
    if (std::fabs(bound) < 1e15 && bound == std::floor(bound))
      return std::to_string(static_cast<long long>(bound));
    return nlohmann::json(bound).dump();
  };
  if (d > limit.max)
    return Fail(v.dump() + " is above the limit of " + shown(limit.max) + " " + limit.what);
  if (d < limit.min)
    return Fail(v.dump() + " is below the limit of " + shown(limit.min) + " " + limit.what);
  return Ok();
}

// Writes each number as it is read, so a failure at item 2 has already overwritten out[0] and
// out[1]. A caller that must keep its old value on failure reads into a temporary first.
Result<void> ReadNumbers(const nlohmann::json& v, float* out, int n) {
  std::string expected = "expected a list of " + std::to_string(n) + " numbers";
  if (!v.is_array() || v.size() != static_cast<std::size_t>(n)) {
    return Fail(expected + ", got " +
                (v.is_array() ? std::to_string(v.size()) + " items" : JsonTypeName(v)));
  }
  for (int i = 0; i < n; ++i) {
    const auto& item = v[static_cast<std::size_t>(i)];
    if (!item.is_number())
      return Fail(expected + ", item " + std::to_string(i) + " is " + JsonTypeName(item));
    Result<float> number = ReadFloat(item);
    if (!number.ok()) return Fail("item " + std::to_string(i) + ": " + number.Error());
    out[i] = *number;
  }
  return Ok();
}

Result<void> FieldCodec<math::Quat>::Read(const nlohmann::json& v, math::Quat& out, FieldReader&) {
  math::Vec3 euler;
  // ReadNumbers fills three floats starting at x, which needs x, y and z to lie one after another.
  // Reading into a local leaves out untouched on failure.
  Result<void> read = ReadNumbers(v, &euler.x, 3);
  if (!read.ok()) return Fail(read.Error() + " (euler angles in degrees)");
  out = math::FromEulerDegrees(euler);
  return Ok();
}

// Null and "" both come back as an empty path, meaning no object. A reference field accepts that
// as null; a scene call refuses it.
Result<std::string> ReadPath(const nlohmann::json& v) {
  if (v.is_null()) return std::string();
  if (!v.is_string()) return Fail("expected an object path or null, got " + JsonTypeName(v));
  return v.get<std::string>();
}

// With a root set, paths are relative to it and "." names the root itself; otherwise the whole
// scene is searched.
Result<SceneObject*> FieldReader::Resolve(std::string_view path) const {
  SceneObject* found = nullptr;
  if (_root != nullptr) {
    Transform* t = path == "." ? &_root->GetTransform() : _root->GetTransform().Find(path);
    found = t != nullptr ? &t->Owner() : nullptr;
  } else {
    found = _scene.FindByPath(path);
  }
  if (found == nullptr) return Fail("no object at \"" + std::string(path) + "\"");
  return found;
}

Result<void> FieldCodec<Ref<SceneObject>>::Read(const nlohmann::json& v, Ref<SceneObject>& out,
                                                FieldReader& reader) {
  Result<std::string> path = ReadPath(v);
  if (!path.ok()) return Fail(path.Error());
  out = nullptr;
  if (path->empty()) return Ok();
  Ref<SceneObject>* target = &out;
  // The step keeps the address of out and a reference to the reader, so both must stay alive and
  // in place until it has run. A path that leads nowhere therefore fails in the deferred step, not
  // in Read.
  reader.Defer([target, path = *path, &reader]() -> Result<void> {
    Result<SceneObject*> object = reader.Resolve(path);
    if (!object.ok()) return Fail(object.Error());
    *target = *object;
    return Ok();
  });
  return Ok();
}

const char* CallArgName(CallArg arg) {
  switch (arg) {
    case CallArg::None:
      return "nothing";
    case CallArg::Bool:
      return "a bool";
    case CallArg::Float:
      return "a number";
    case CallArg::Int:
      return "a whole number";
    case CallArg::String:
      return "a text";
  }
  return "nothing";
}

namespace {

/// A scene's fixed "arg" as the value the operation takes, or what is wrong with it.
// GCC 12 at -O2 (the sanitizer build) wrongly takes the text alternative of a CallValue
// made from a bool or a number for one used uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
Result<CallValue> ReadCallArg(const nlohmann::json& v, CallArg kind) {
  auto wrong = [&] {
    return Fail(std::string("\"arg\": the operation takes ") + CallArgName(kind) + ", got " +
                JsonTypeName(v));
  };
  switch (kind) {
    // Even an explicit null is refused: for an operation without a value, "arg" must be absent.
    case CallArg::None:
      return Fail("\"arg\": the operation takes no value");
    case CallArg::Bool:
      if (!v.is_boolean()) return wrong();
      return CallValue{v.get<bool>()};
    case CallArg::Float: {
      if (!v.is_number()) return wrong();
      double d = v.get<double>();
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        return Fail("\"arg\": the number is out of range");
      }
      return CallValue{static_cast<float>(d)};
    }
    case CallArg::Int: {
      if (!v.is_number_integer()) return wrong();
      // Unsigned values are compared as unsigned, because 18446744073709551615 read as a signed
      // 64-bit number would turn into -1 and pass. 3000000000 fails here, being above 2147483647.
      if (v.is_number_unsigned() ? v.get<std::uint64_t>() > std::numeric_limits<int>::max()
                                 : v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                       v.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        return Fail("\"arg\": the whole number is out of range");
      }
      return CallValue{static_cast<int>(v.get<std::int64_t>())};
    }
    case CallArg::String:
      if (!v.is_string()) return wrong();
      return CallValue{v.get<std::string>()};
  }
  return wrong();
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

}  // namespace

Result<void> FieldCodec<SceneCall>::Read(const nlohmann::json& v, SceneCall& out,
                                         FieldReader& reader) {
  const char* expected =
      "expected {\"target\": \"object/path\", \"call\": \"Component.Operation\"} and "
      "maybe \"arg\"";
  // The size test rejects unknown keys: exactly two entries without "arg", three with it.
  if (!v.is_object() || !v.contains("target") || !v.contains("call") || !v["call"].is_string() ||
      v.size() != (v.contains("arg") ? 3u : 2u)) {
    return Fail(expected);
  }
  Result<std::string> read = ReadPath(v["target"]);
  if (!read.ok()) return Fail(read.Error());
  std::string path = *read;
  std::string call = v["call"].get<std::string>();
  // Splits at the first dot: "Door.Open" gives type "Door" and operation "Open", and any later dot
  // stays in the operation name.
  std::size_t dot = call.find('.');
  if (path.empty() || dot == std::string::npos) return Fail(expected);
  std::string typeName = call.substr(0, dot);
  std::string methodName = call.substr(dot + 1);
  const TypeInfo* type = TypeRegistry::Instance().Find(typeName);
  if (type == nullptr) return Fail(typeName + ": unknown component type");
  const MethodInfo* method = type->FindMethod(methodName);
  if (method == nullptr) return Fail(typeName + " has no operation \"" + methodName + "\"");
  // Points into the registered type's own method list, so that type must outlive the call.
  out.method = method;
  // Clears a value left from an earlier read, which would otherwise override the event's value in
  // Invoke.
  out.arg.reset();
  if (v.contains("arg")) {
    Result<CallValue> arg = ReadCallArg(v["arg"], method->arg);
    if (!arg.ok()) return Fail(call + " " + arg.Error());
    out.arg = std::move(*arg);
  }
  SceneCall* target = &out;
  reader.Defer([target, path, type, &reader]() -> Result<void> {
    Result<SceneObject*> object = reader.Resolve(path);
    if (!object.ok()) return Fail(object.Error());
    for (const auto& c : (*object)->Components()) {
      // Compares type addresses, so only a component of exactly this type matches, and the first
      // one on the object is taken.
      if (c->Type() == type) {
        target->target = c.get();
        return Ok();
      }
    }
    return Fail("no " + type->name + " on \"" + path + "\"");
  });
  return Ok();
}

// Does nothing if the target is gone, is being destroyed or was never resolved. An operation with
// a plain call ignores the event's value; otherwise the scene's fixed arg wins over it.
void SceneCall::Invoke(const CallValue& eventValue) const {
  Component* c = target.Get();
  if (c == nullptr || method == nullptr || c->IsDestroying()) return;
  if (method->call != nullptr) {
    method->call(*c);
    return;
  }
  const CallValue& value = arg ? *arg : eventValue;
  // Compares the variant's index with the enum's number, so the alternatives of CallValue must
  // stay in the same order as CallArg. A number sent to an operation that takes a bool is logged
  // and dropped, not converted.
  if (value.index() != static_cast<std::size_t>(method->arg)) {
    const TypeInfo* type = c->Type();
    Log::Error((type != nullptr ? type->name : std::string("?")) + "." + method->name + " on \"" +
               c->Owner().Path() + "\" takes " + CallArgName(method->arg) + ", but the call gave " +
               CallArgName(static_cast<CallArg>(value.index())) + ": give it an \"arg\"");
    return;
  }
  method->callWith(*c, value);
}

void InvokeAll(const SceneCalls& calls, const CallValue& eventValue) {
  // A call may change the list's owner; walk a copy. The few calls a list holds are copied
  // on the stack, so a slider that calls out each frame (the fuel bar) allocates nothing.
  constexpr std::size_t ON_STACK = 8;
  if (calls.size() <= ON_STACK) {
    std::array<SceneCall, ON_STACK> copy;
    const std::size_t n = calls.size();
    // The whole list is copied before the first call runs; copying and calling in one loop would
    // read a list that an earlier call may have changed. Each Invoke still checks its target when
    // its turn comes, so a component that an earlier call began destroying is skipped.
    for (std::size_t i = 0; i < n; ++i) copy[i] = calls[i];
    for (std::size_t i = 0; i < n; ++i) copy[i].Invoke(eventValue);
    return;
  }
  // Nine or more calls take this path, with an ordinary copy of the list.
  SceneCalls copy = calls;
  for (const SceneCall& call : copy) call.Invoke(eventValue);
}

}  // namespace pw::platform::core
