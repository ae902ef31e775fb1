// Clamping of the UI's 0..1 quantities (alphas, fill amounts), where a value that is not
// a number must not spread into drawing.
#pragma once

#include <cmath>

namespace pw::platform::ui {

/// v held to 0..1; not a number becomes 0.
inline float ClampUnit(float v) {
  if (std::isnan(v)) return 0.0f;
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace pw::platform::ui
