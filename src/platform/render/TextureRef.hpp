// TextureRef: a texture named by the textures list (see Textures). Scene files write a
// name, or null for none; a name the list does not hold refuses the scene.
#pragma once

#include <string>
#include <utility>

#include "platform/core/FieldCodec.hpp"

namespace pw::platform::render {

struct TextureRef {
  /// Empty for none (the renderer draws plain white).
  std::string name;

  TextureRef() = default;
  // Implicit, so code can write `material.mainTexture = "trail";`.
  TextureRef(std::string textureName) : name(std::move(textureName)) {}
  TextureRef(const char* textureName) : name(textureName) {}

  bool IsNone() const { return name.empty(); }
  friend bool operator==(const TextureRef&, const TextureRef&) = default;
};

}  // namespace pw::platform::render

namespace pw::platform::core {

template <>
struct FieldCodec<render::TextureRef> {
  static Result<void> Read(const nlohmann::json& v, render::TextureRef& out, FieldReader&);
  static void Remap(render::TextureRef&, const RefRemap&) {}
};

}  // namespace pw::platform::core
