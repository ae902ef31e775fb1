// The language menu's buttons: each operation stores its language's code under
// "Language" and saves the preferences at once, so a game killed right after the choice
// keeps it. Nothing else happens: the labels poll the code (TextLanguage), the score label
// reads it at the next scene load (TotalSpheres).
#pragma once

#include <string_view>

#include "platform/core/TypeRegistry.hpp"

namespace pw::localization {

class LocalizationManager : public platform::core::Component {
  PW_COMPONENT(LocalizationManager)
 public:
  void Ru() { Choose("Ru"); }
  void Eng() { Choose("Eng"); }
  void Fr() { Choose("Fr"); }
  void Esp() { Choose("Esp"); }
  void Uk() { Choose("Uk"); }
  void Pol() { Choose("Pol"); }
  void Ge() { Choose("Ge"); }
  void Pr() { Choose("Pr"); }
  void Ind() { Choose("Ind"); }
  void Kr() { Choose("Kr"); }
  void Jp() { Choose("Jp"); }
  void Ch() { Choose("Ch"); }

  static void Describe(platform::core::TypeBuilder<LocalizationManager>& t) {
    t.Method<&LocalizationManager::Ru>("Ru")
        .Method<&LocalizationManager::Eng>("Eng")
        .Method<&LocalizationManager::Fr>("Fr")
        .Method<&LocalizationManager::Esp>("Esp")
        .Method<&LocalizationManager::Uk>("Uk")
        .Method<&LocalizationManager::Pol>("Pol")
        .Method<&LocalizationManager::Ge>("Ge")
        .Method<&LocalizationManager::Pr>("Pr")
        .Method<&LocalizationManager::Ind>("Ind")
        .Method<&LocalizationManager::Kr>("Kr")
        .Method<&LocalizationManager::Jp>("Jp")
        .Method<&LocalizationManager::Ch>("Ch");
  }

 private:
  static void Choose(std::string_view code);
};

}  // namespace pw::localization
