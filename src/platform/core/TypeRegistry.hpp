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
//   PW_REGISTER_COMPONENT(Spinner)   // in Spinner.cpp, inside the class's namespace
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/FieldCodec.hpp"

namespace pw::platform::core {

struct FieldInfo {
  std::string name;
  /// Sets the field from a scene file's value; throws FieldError with what is wrong.
  std::function<void(Component&, const nlohmann::json&, FieldReader&)> read;
  /// Copies the field's value from another component of the same type, pointing
  /// references into a copied subtree at the copies.
  std::function<void(Component& to, const Component& from, const RefRemap&)> copy;
};

struct MethodInfo {
  std::string name;
  void (*call)(Component&);
};

class TypeInfo {
 public:
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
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
                    FieldCodec<F>::Read(value, static_cast<T&>(c).*member, reader);
                  },
                  [member](Component& to, const Component& from, const RefRemap& remap) {
                    F& target = static_cast<T&>(to).*member;
                    target = static_cast<const T&>(from).*member;
                    FieldCodec<F>::Remap(target, remap);
                  }});
    return *this;
  }

  template <auto M>
  TypeBuilder& Method(std::string name) {
    _info.methods.push_back(
        MethodInfo{std::move(name), [](Component& c) { (static_cast<T&>(c).*M)(); }});
    return *this;
  }

 private:
  TypeInfo& _info;
};

class TypeRegistry {
 public:
  static TypeRegistry& Instance();

  template <class T>
  const TypeInfo& Register(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    TypeBuilder<T> builder(*info);
    if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
    return Add(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return _types; }

 private:
  const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  std::vector<std::unique_ptr<TypeInfo>> _types;
};

}  // namespace pw::platform::core

/// In the class body of a component type: declares its registered type.
#define PW_COMPONENT(Class)                                     \
 public:                                                        \
  static const ::pw::platform::core::TypeInfo& StaticType();    \
  const ::pw::platform::core::TypeInfo* Type() const override { \
    return &StaticType();                                       \
  }                                                             \
                                                                \
 private:

/// In the component's .cpp file, in the class's namespace: registers the type under its
/// class name, so scene files can name it.
#define PW_REGISTER_COMPONENT(Class)                                            \
  const ::pw::platform::core::TypeInfo& Class::StaticType() {                   \
    static const ::pw::platform::core::TypeInfo& info =                         \
        ::pw::platform::core::TypeRegistry::Instance().Register<Class>(#Class); \
    return info;                                                                \
  }                                                                             \
  namespace {                                                                   \
  [[maybe_unused]] const ::pw::platform::core::TypeInfo& pwRegistered##Class =  \
      Class::StaticType();                                                      \
  }
