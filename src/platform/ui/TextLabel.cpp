// TextLabel: the text and its version.
#include "platform/ui/TextLabel.hpp"

#include <utility>

namespace pw::platform::ui {

PW_DEFINE_COMPONENT(TextLabel)

void TextLabel::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  ++_textVersion;
}

}  // namespace pw::platform::ui
