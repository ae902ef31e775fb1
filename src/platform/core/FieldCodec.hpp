// How a component field's value is read from a scene file and copied between
// components. Numbers, booleans, strings, vectors, rotations (euler degrees),
// references to scene objects and components (by path), lists of these, and lists
// of calls (what a button does). Add a FieldCodec specialisation for a new field type:
// its Read gives back Ok() or Fail("what is wrong with the value"), and the scene loader
// puts the file and the field in front of that line.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Object.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/math/Types.hpp"

namespace pw::platform::core {

class Scene;
class SceneObject;
class Component;
struct MethodInfo;

/// Maps originals to copies while a subtree is copied.
using RefRemap = std::unordered_map<const Object*, Object*>;

/// The scene loader's context while it reads fields.
class FieldReader {
 public:
  FieldReader(Scene& scene, SceneObject* root) : _scene(scene), _root(root) {}

  /// The object at a path: relative to the prefab root inside a prefab file ("." is the
  /// root), from the scene's roots otherwise; never nullptr when it is good.
  Result<SceneObject*> Resolve(std::string_view path) const;
  /// Runs f once every object of the file exists (for references); a failure it gives
  /// back is reported with the field that deferred it.
  void Defer(std::function<Result<void>()> f) {
    _deferred.push_back({_where, _root, std::move(f)});
  }

  // The loader's side.
  struct Deferred {
    std::string where;
    SceneObject* root;
    std::function<Result<void>()> resolve;
  };
  void SetWhere(std::string where) { _where = std::move(where); }
  const std::string& Where() const { return _where; }
  void SetRoot(SceneObject* root) { _root = root; }
  SceneObject* Root() const { return _root; }
  std::vector<Deferred>& DeferredList() { return _deferred; }

 private:
  Scene& _scene;
  SceneObject* _root;
  std::string _where;
  std::vector<Deferred> _deferred;
};

/// The value a call hands its operation: nothing (a button's click), a toggle's bool, a
/// slider's float, or a fixed whole number or text the scene gives. The order of the
/// alternatives is CallArg's.
using CallValue = std::variant<std::monostate, bool, float, int, std::string>;
/// What an operation takes; the same order as CallValue's alternatives.
enum class CallArg { None, Bool, Float, Int, String };
/// "nothing", "a bool", "a number", "a whole number", "a text".
const char* CallArgName(CallArg arg);

/// A call that a scene sets up: an operation of a component, by name (a button's click).
/// An operation that takes a value gets the scene's fixed "arg" when it has one, and the
/// event's own value otherwise (a toggle's new state).
struct SceneCall {
  SceneCall() = default;
  SceneCall(Ref<Component> to, const MethodInfo* operation, std::optional<CallValue> fixed = {})
      : target(to), method(operation), arg(std::move(fixed)) {}

  Ref<Component> target;
  const MethodInfo* method = nullptr;
  /// The scene's fixed value for the operation, if it gave one.
  std::optional<CallValue> arg;
  /// Runs the operation if its component still exists. A value of the wrong kind (or none
  /// where the operation needs one) is one error line naming the call, and no call.
  void Invoke(const CallValue& eventValue = {}) const;
};
using SceneCalls = std::vector<SceneCall>;
/// Runs each call in order with the event's value (none for a click).
void InvokeAll(const SceneCalls& calls, const CallValue& eventValue = {});

std::string JsonTypeName(const nlohmann::json& value);

// Limits every field of a kind has, whatever it is for: a scene file must not be able to
// make the game take minutes or gigabytes to load it.
/// Bytes of one string field (a label's text, a name, a path).
constexpr std::size_t MAX_TEXT_BYTES = 4096;
/// Items of one list field (the largest is a terrain's grid of heights).
constexpr std::size_t MAX_LIST_ITEMS = 1025 * 1025;

/// The range a number field must be in because of what it sizes or places, beyond the
/// range of its type: a field declares its role with TypeBuilder's Limit, and a value
/// outside is refused at load with the field and the limit named.
struct FieldLimit {
  double min;
  double max;
  /// What the number counts, for the error line: "grid points along a side".
  const char* what;
};

namespace limits {
/// A terrain's grid points along x or along z: 1025 x 1025 heights grow in a fraction of
/// a second and take a few megabytes; the levels use 129.
inline constexpr FieldLimit GRID_SIDE{0, 1025, "grid points along a side"};
/// Birds a flock makes at once: every bird searches its neighbours each frame, so the
/// work grows with the square of the flock; the levels use up to 16.
inline constexpr FieldLimit FLOCK_SIZE{0, 200, "birds in a flock"};
/// Places, sizes and distances in the world: a million metres from the origin is far
/// beyond any level, and still leaves a float enough precision to fly.
inline constexpr FieldLimit EXTENT{-1e6, 1e6, "metres"};
/// The pixel size of a text's font.
inline constexpr FieldLimit FONT_PIXELS{1, 512, "pixels"};
}  // namespace limits

/// Checks a number, or each number of a list of numbers, against a role's limit.
Result<void> CheckLimit(const nlohmann::json& v, const FieldLimit& limit);

/// A float from a JSON number: refused when it is beyond the range of a float (a double
/// such as 3.5e38 would turn into infinity).
Result<float> ReadFloat(const nlohmann::json& v);

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static Result<void> Read(const nlohmann::json& v, bool& out, FieldReader&) {
    if (!v.is_boolean()) return Fail("expected true or false, got " + JsonTypeName(v));
    out = v.get<bool>();
    return Ok();
  }
  static void Remap(bool&, const RefRemap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Result<void> Read(const nlohmann::json& v, T& out, FieldReader&) {
    if (!v.is_number_integer()) return Fail("expected a whole number, got " + JsonTypeName(v));
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        return Fail("number out of range");
      out = static_cast<T>(u);
      return Ok();
    }
    auto i = v.get<std::int64_t>();
    if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        i > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
      return Fail("number out of range");
    out = static_cast<T>(i);
    return Ok();
  }
  static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static Result<void> Read(const nlohmann::json& v, T& out, FieldReader&) {
    if (!v.is_number()) return Fail("expected a number, got " + JsonTypeName(v));
    const double d = v.get<double>();
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
      return Fail("number out of range");
    out = static_cast<T>(d);
    return Ok();
  }
  static void Remap(T&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::string> {
  static Result<void> Read(const nlohmann::json& v, std::string& out, FieldReader&) {
    if (!v.is_string()) return Fail("expected a string, got " + JsonTypeName(v));
    if (v.get_ref<const std::string&>().size() > MAX_TEXT_BYTES)
      return Fail("longer than " + std::to_string(MAX_TEXT_BYTES) + " bytes");
    out = v.get<std::string>();
    return Ok();
  }
  static void Remap(std::string&, const RefRemap&) {}
};

/// Reads an array of exactly n numbers.
Result<void> ReadNumbers(const nlohmann::json& v, float* out, int n);

template <>
struct FieldCodec<math::Vec2> {
  static Result<void> Read(const nlohmann::json& v, math::Vec2& out, FieldReader&) {
    return ReadNumbers(v, &out.x, 2);
  }
  static void Remap(math::Vec2&, const RefRemap&) {}
};
template <>
struct FieldCodec<math::Vec3> {
  static Result<void> Read(const nlohmann::json& v, math::Vec3& out, FieldReader&) {
    return ReadNumbers(v, &out.x, 3);
  }
  static void Remap(math::Vec3&, const RefRemap&) {}
};
template <>
struct FieldCodec<math::Vec4> {
  static Result<void> Read(const nlohmann::json& v, math::Vec4& out, FieldReader&) {
    return ReadNumbers(v, &out.x, 4);
  }
  static void Remap(math::Vec4&, const RefRemap&) {}
};
/// Rotations are written as euler angles in degrees, [x, y, z].
template <>
struct FieldCodec<math::Quat> {
  static Result<void> Read(const nlohmann::json& v, math::Quat& out, FieldReader&);
  static void Remap(math::Quat&, const RefRemap&) {}
};

/// A path string, or null (an empty path) for no reference.
Result<std::string> ReadPath(const nlohmann::json& v);
template <class T>
void RemapRef(Ref<T>& ref, const RefRemap& remap) {
  T* target = ref.Get();
  if (target == nullptr) return;
  auto it = remap.find(static_cast<const Object*>(target));
  if (it != remap.end()) ref = Ref<T>(static_cast<T*>(it->second));
}

template <>
struct FieldCodec<Ref<SceneObject>> {
  static Result<void> Read(const nlohmann::json& v, Ref<SceneObject>& out, FieldReader& reader);
  static void Remap(Ref<SceneObject>& ref, const RefRemap& remap) { RemapRef(ref, remap); }
};

/// The named component type, for error lines ("no Camera on ...").
template <class T>
std::string ComponentTypeName() {
  if constexpr (requires { T::StaticType(); }) {
    return T::StaticType().name;
  } else {
    return "component of the needed type";
  }
}

/// A reference to a component: the path of its object; the first component of the
/// field's type on that object.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  static Result<void> Read(const nlohmann::json& v, Ref<T>& out, FieldReader& reader) {
    Result<std::string> read = ReadPath(v);
    if (!read.ok()) return Fail(read.Error());
    out = nullptr;
    if (read->empty()) return Ok();
    Ref<T>* target = &out;
    reader.Defer([target, path = *read, &reader]() -> Result<void> {
      Result<SceneObject*> object = reader.Resolve(path);
      if (!object.ok()) return Fail(object.Error());
      T* component = (*object)->GetComponent<T>();
      if (component == nullptr)
        return Fail("no " + ComponentTypeName<T>() + " on \"" + path + "\"");
      *target = component;
      return Ok();
    });
    return Ok();
  }
  static void Remap(Ref<T>& ref, const RefRemap& remap) { RemapRef(ref, remap); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static Result<void> Read(const nlohmann::json& v, std::vector<T>& out, FieldReader& reader) {
    if (!v.is_array()) return Fail("expected a list, got " + JsonTypeName(v));
    if (v.size() > MAX_LIST_ITEMS)
      return Fail("more than " + std::to_string(MAX_LIST_ITEMS) + " items");
    out.clear();
    out.resize(v.size());  // sized first: deferred references keep pointing at elements
    for (std::size_t i = 0; i < v.size(); ++i) {
      Result<void> item = FieldCodec<T>::Read(v[i], out[i], reader);
      if (!item.ok()) return Fail("item " + std::to_string(i) + ": " + item.Error());
    }
    return Ok();
  }
  static void Remap(std::vector<T>& values, const RefRemap& remap) {
    for (T& value : values) FieldCodec<T>::Remap(value, remap);
  }
};

/// {"target": "path/of/object", "call": "ComponentType.Operation"}, and "arg": a fixed value
/// for an operation that takes one (true, 0.5, 3, "Jp").
template <>
struct FieldCodec<SceneCall> {
  static Result<void> Read(const nlohmann::json& v, SceneCall& out, FieldReader& reader);
  static void Remap(SceneCall& call, const RefRemap& remap) { RemapRef(call.target, remap); }
};

}  // namespace pw::platform::core
