// The ads provider of the desktop build: there is no ad network, so it shows nothing and
// never calls back (a revive through it is never granted; scenes bypass it).
#pragma once

#include "outcome/AbstractAdsProvider.hpp"
#include "platform/core/TypeRegistry.hpp"

namespace pw::outcome {

class ZentraAdsProvider : public AbstractAdsProvider {
  PW_COMPONENT(ZentraAdsProvider)
 public:
  void ShowRewardedAd(ResultCallback /*resultCallback*/) override {}
};

}  // namespace pw::outcome
