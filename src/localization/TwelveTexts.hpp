// A text in the game's twelve languages, one field per stored code, as the scenes write
// them ("textRu" ... "textCh"). The components that show such a text (a label's, or the
// words a component writes from code) hold one.
#pragma once

#include <string>

#include "platform/core/TypeRegistry.hpp"

namespace pw::localization {

struct TwelveTexts {
  std::string textRu;
  std::string textUk;
  std::string textEng;
  std::string textFr;
  std::string textEsp;
  std::string textPol;
  std::string textGe;
  std::string textPr;
  std::string textInd;
  std::string textKr;
  std::string textJp;
  std::string textCh;

  /// The text a stored code picks, tested in the game's order; nullptr for other codes.
  const std::string* Pick(const std::string& code) const;
};

/// The twelve fields of a component that is also a TwelveTexts.
template <class T>
void DescribeTwelveTexts(platform::core::TypeBuilder<T>& t) {
  using Member = std::string T::*;
  t.Field("textRu", static_cast<Member>(&T::textRu))
      .Field("textUk", static_cast<Member>(&T::textUk))
      .Field("textEng", static_cast<Member>(&T::textEng))
      .Field("textFr", static_cast<Member>(&T::textFr))
      .Field("textEsp", static_cast<Member>(&T::textEsp))
      .Field("textPol", static_cast<Member>(&T::textPol))
      .Field("textGe", static_cast<Member>(&T::textGe))
      .Field("textPr", static_cast<Member>(&T::textPr))
      .Field("textInd", static_cast<Member>(&T::textInd))
      .Field("textKr", static_cast<Member>(&T::textKr))
      .Field("textJp", static_cast<Member>(&T::textJp))
      .Field("textCh", static_cast<Member>(&T::textCh));
}

}  // namespace pw::localization
