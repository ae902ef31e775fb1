/*
 * Maps a stored language code to one of twelve strings by exact, case-sensitive comparison; the
 * pointer returned refers into the object itself and is valid only while that object lives.
 */
#include "localization/TwelveTexts.hpp"

namespace pw::localization {

const std::string* TwelveTexts::Pick(const std::string& code) const {
  if (code.empty() || code == "Eng") return &textEng;
  if (code == "Ru") return &textRu;
  if (code == "Fr") return &textFr;
  if (code == "Esp") return &textEsp;
  if (code == "Uk") return &textUk;
  if (code == "Pol") return &textPol;
  if (code == "Ch") return &textCh;
  if (code == "Ge") return &textGe;
  if (code == "Pr") return &textPr;
  if (code == "Kr") return &textKr;
  if (code == "Jp") return &textJp;
  if (code == "Ind") return &textInd;
  // Null means an unknown code; a known code with no text gives a pointer to an empty string
  // instead.
  return nullptr;
}

}  // namespace pw::localization
