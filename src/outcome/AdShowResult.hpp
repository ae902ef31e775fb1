// How a rewarded ad ended.
#pragma once

namespace pw::outcome {

enum class AdShowResult : int {
  Finished = 0,  // played to its end
  Skipped = 1,
  Failed = 2,
};

}  // namespace pw::outcome
