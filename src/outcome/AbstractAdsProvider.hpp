// A source of rewarded ads: shows one and reports how it ended through the callback, on
// the main thread. The base shows nothing.
#pragma once

#include <functional>

#include "outcome/AdShowResult.hpp"
#include "platform/core/Component.hpp"

namespace pw::outcome {

class AbstractAdsProvider : public platform::core::Component {
 public:
  using ResultCallback = std::function<void(AdShowResult)>;
  virtual void ShowRewardedAd(ResultCallback /*resultCallback*/) {}

 protected:
  AbstractAdsProvider() = default;
};

}  // namespace pw::outcome
