#include "outcome/ZentraAdsProvider.hpp"

namespace pw::outcome {

PW_REGISTER_COMPONENT(ZentraAdsProvider)

}  // namespace pw::outcome
