// Enumerations that scene files write as names ("MiddleCenter", "Radial360"). A UI
// enumeration lists its names once, in an EnumNames<E> of its own, in the order of its
// values from 0; the scene loader then reads it as a string field and reports any other
// string with the names it accepts.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/FieldCodec.hpp"

namespace pw::platform::ui {

/// For an enumeration E: `template <> struct EnumNames<E> {
///   static constexpr std::array<std::string_view, N> NAMES{...}; };`
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::NAMES;
};

/// The scene-file name of a value; "" for a value outside the list.
template <NamedEnum E>
std::string_view EnumName(E value) {
  const auto index = static_cast<std::size_t>(value);
  return index < EnumNames<E>::NAMES.size() ? EnumNames<E>::NAMES[index] : std::string_view{};
}

/// False (and out untouched) for a name that is not in the list.
template <NamedEnum E>
bool ParseEnum(std::string_view name, E& out) {
  for (std::size_t i = 0; i < EnumNames<E>::NAMES.size(); ++i) {
    if (EnumNames<E>::NAMES[i] == name) {
      out = static_cast<E>(i);
      return true;
    }
  }
  return false;
}

}  // namespace pw::platform::ui

namespace pw::platform::core {

template <class E>
struct FieldCodec<E, std::enable_if_t<ui::NamedEnum<E>>> {
  static Result<void> Read(const nlohmann::json& v, E& out, FieldReader&) {
    if (!v.is_string()) return Fail("expected a name, got " + JsonTypeName(v));
    const std::string name = v.get<std::string>();
    if (ui::ParseEnum(name, out)) return Ok();
    std::string list;
    for (std::string_view n : ui::EnumNames<E>::NAMES) {
      if (!list.empty()) list += ", ";
      list += n;
    }
    return Fail("expected one of " + list + ", got \"" + name + "\"");
  }
  static void Remap(E&, const RefRemap&) {}
};

}  // namespace pw::platform::core
