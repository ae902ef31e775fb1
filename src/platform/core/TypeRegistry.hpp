// Component types that scenes can name. A type declares its fields and its callable
// operations once, in a static Describe function; the scene loader sets the fields
// from scene files, Scene::Instantiate copies them, and buttons, scheduled calls and
// messages call the operations by name.
//
//   class Spinner : public Component {
//     PW_COMPONENT(Spinner)
//    public:
//     float degreesPerSecond = 90;
//     Ref<SceneObject> target;
//     void Reverse();
//     static void Describe(TypeBuilder<Spinner>& t) {
//       t.Field("degreesPerSecond", &Spinner::degreesPerSecond)
//        .Field("target", &Spinner::target)
//        .Method<&Spinner::Reverse>("Reverse");
//     }
//   };
//   PW_DEFINE_COMPONENT(Spinner)   // in Spinner.cpp, inside the class's namespace
//
// A scene can name a type once its folder's Register...Types function has added it to the
// registry: the runner calls those functions in layer order before the first scene loads
// (see docs/ARCHITECTURE.md). Nothing registers itself from a static object.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <variant>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"

namespace pw::platform::core {

struct FieldInfo {
  std::string name;
  /// Sets the field from a scene file's value; fails with what is wrong.
  std::function<Result<void>(Component&, const nlohmann::json&, FieldReader&)> read;
  /// Copies the field's value from another component of the same type, pointing
  /// references into a copied subtree at the copies.
  std::function<void(Component& to, const Component& from, const RefRemap&)> copy;
};

struct MethodInfo {
  std::string name;
  /// What the operation takes.
  CallArg arg = CallArg::None;
  /// Runs an operation that takes nothing; nullptr for one that takes a value.
  void (*call)(Component&) = nullptr;
  /// Runs an operation that takes a value, with a value of the kind arg names.
  void (*callWith)(Component&, const CallValue&) = nullptr;
};

namespace detail {
template <class M>
struct MethodParam;
template <class C>
struct MethodParam<void (C::*)()> {
  using type = void;
};
template <class C, class A>
struct MethodParam<void (C::*)(A)> {
  using type = std::remove_cvref_t<A>;
};
template <class A>
inline constexpr bool kDependentFalse = false;
template <class A>
constexpr CallArg CallArgOf() {
  if constexpr (std::is_same_v<A, void>) {
    return CallArg::None;
  } else if constexpr (std::is_same_v<A, bool>) {
    return CallArg::Bool;
  } else if constexpr (std::is_same_v<A, float>) {
    return CallArg::Float;
  } else if constexpr (std::is_same_v<A, int>) {
    return CallArg::Int;
  } else if constexpr (std::is_same_v<A, std::string>) {
    return CallArg::String;
  } else {
    static_assert(kDependentFalse<A>, "a scene operation takes nothing, bool, float, int or text");
  }
}
}  // namespace detail

namespace detail {
/// What the runtime answered for components of one type, by the look-up number asked
/// for: whether they are one, and where that part of them lies.
class CastCache;
}  // namespace detail

inline constexpr unsigned FRAME_CALL_FIXED_UPDATE = 1;
inline constexpr unsigned FRAME_CALL_UPDATE = 2;
inline constexpr unsigned FRAME_CALL_LATE_UPDATE = 4;
inline constexpr unsigned FRAME_CALLS_ALL = 7;

class TypeInfo {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  /// The type's look-up number (detail::ComponentTypeId), unique in the program.
  int id = -1;
  /// The class itself: a class deriving from it without a description of its own answers
  /// Type() with this one, and its look-ups go to the runtime every time.
  const std::type_info* exactType = nullptr;
  std::shared_ptr<detail::CastCache> casts;
  /// Which of the per-frame calls (FRAME_CALL_*) the class overrides: the frame loop calls
  /// only those. A class without its own description is called for all three.
  unsigned frameCalls = FRAME_CALLS_ALL;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;

  /// The description of component type T under a name: how to make one, its fields and
  /// operations as T::Describe declares them.
  template <class T>
  static TypeInfo Of(std::string typeName);
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : _info(info) {}

  template <class F>
  TypeBuilder& Field(std::string name, F T::*member) {
    _info.fields.push_back(
        FieldInfo{std::move(name),
                  [member](Component& c, const nlohmann::json& value, FieldReader& reader) {
                    return FieldCodec<F>::Read(value, static_cast<T&>(c).*member, reader);
                  },
                  [member](Component& to, const Component& from, const RefRemap& remap) {
                    F& target = static_cast<T&>(to).*member;
                    target = static_cast<const T&>(from).*member;
                    FieldCodec<F>::Remap(target, remap);
                  }});
    return *this;
  }

  /// The role of the field declared last, when it sizes work or memory or places things
  /// in the world: a value beyond the limit is refused at load ("columns: 5000 is above the
  /// limit of 1025 grid points along a side"). For a list of numbers, each item.
  TypeBuilder& Limit(const FieldLimit& limit) {
    PW_ASSERT(!_info.fields.empty(), "Limit follows the Field it limits");
    FieldInfo& field = _info.fields.back();
    field.read = [limit, read = std::move(field.read)](Component& c, const nlohmann::json& value,
                                                       FieldReader& reader) -> Result<void> {
      Result<void> result = read(c, value, reader);
      if (!result.ok()) return result;
      return CheckLimit(value, limit);
    };
    return *this;
  }

  /// A field whose value must also pass check, which gives back Ok() or
  /// Fail("what is wrong"); a value that fails refuses the scene like a bad value does.
  template <class F>
  TypeBuilder& Field(std::string name, F T::*member, Result<void> (*check)(const F&)) {
    Field(name, member);
    FieldInfo& info = _info.fields.back();
    info.read = [member, check](Component& c, const nlohmann::json& value, FieldReader& reader) {
      F& field = static_cast<T&>(c).*member;
      Result<void> read = FieldCodec<F>::Read(value, field, reader);
      if (!read.ok()) return read;
      return check(field);
    };
    return *this;
  }

  /// An operation scenes can call: void F(), or void F(A) with A bool, float, int or text.
  template <auto M>
  TypeBuilder& Method(std::string name) {
    using A = typename detail::MethodParam<decltype(M)>::type;
    MethodInfo info{std::move(name), detail::CallArgOf<A>()};
    if constexpr (std::is_same_v<A, void>) {
      info.call = [](Component& c) { (static_cast<T&>(c).*M)(); };
    } else {
      info.callWith = [](Component& c, const CallValue& v) {
        (static_cast<T&>(c).*M)(std::get<A>(v));
      };
    }
    _info.methods.push_back(std::move(info));
    return *this;
  }

 private:
  TypeInfo& _info;
};

/// A list of component types, for a folder to register and unregister together.
template <class... T>
struct TypeList {};

/// The component types scenes can name, by name. Filled by the folders' Register...Types
/// functions at start-up, on the main thread, before any scene loads.
class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  /// Adds T under its class name. Adding the same type again does nothing; another type
  /// under a name already taken is one error line and is not added.
  template <class T>
  void Add() {
    Add(T::StaticType());
  }
  template <class... T>
  void Add(TypeList<T...>) {
    (Add<T>(), ...);
  }
  /// Takes T out again, so scenes can no longer name it.
  template <class T>
  void Remove() {
    Remove(T::StaticType());
  }
  template <class... T>
  void Remove(TypeList<T...>) {
    (Remove<T>(), ...);
  }

  const TypeInfo* Find(std::string_view name) const;
  const std::vector<const TypeInfo*>& Types() const { return _types; }

 private:
  void Add(const TypeInfo& info);
  void Remove(const TypeInfo& info);
  std::vector<const TypeInfo*> _types;
};

namespace detail {
std::shared_ptr<CastCache> NewCastCache();
}  // namespace detail

template <class T>
TypeInfo TypeInfo::Of(std::string typeName) {
  TypeInfo info;
  info.name = std::move(typeName);
  info.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
  info.id = detail::ComponentTypeId<T>();
  info.exactType = &typeid(T);
  info.casts = detail::NewCastCache();
  if constexpr (requires { T::OverriddenFrameCalls(); })
    info.frameCalls = T::OverriddenFrameCalls();
  TypeBuilder<T> builder(info);
  if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
  return info;
}

}  // namespace pw::platform::core

/// In the class body of a component type: declares its registered type. The per-frame calls
/// the class (or a base between it and Component) overrides are found here, where the
/// protected calls can be named.
#define PW_COMPONENT(Class)                                         \
 public:                                                            \
  static const ::pw::platform::core::TypeInfo& StaticType();        \
  const ::pw::platform::core::TypeInfo* Type() const override {     \
    return &StaticType();                                           \
  }                                                                 \
  static constexpr unsigned OverriddenFrameCalls() {                \
    using PwCall = void (::pw::platform::core::Component::*)();     \
    return (std::is_same_v<decltype(&Class::OnFixedUpdate), PwCall> \
                ? 0u                                                \
                : ::pw::platform::core::FRAME_CALL_FIXED_UPDATE) |  \
           (std::is_same_v<decltype(&Class::OnUpdate), PwCall>      \
                ? 0u                                                \
                : ::pw::platform::core::FRAME_CALL_UPDATE) |        \
           (std::is_same_v<decltype(&Class::OnLateUpdate), PwCall>  \
                ? 0u                                                \
                : ::pw::platform::core::FRAME_CALL_LATE_UPDATE);    \
  }                                                                 \
                                                                    \
 private:

/// In the component's .cpp file, in the class's namespace: defines the type's description
/// under its class name. Its folder's Register...Types function adds it to the registry.
#define PW_DEFINE_COMPONENT(Class)                            \
  const ::pw::platform::core::TypeInfo& Class::StaticType() { \
    static const ::pw::platform::core::TypeInfo info =        \
        ::pw::platform::core::TypeInfo::Of<Class>(#Class);    \
    return info;                                              \
  }
