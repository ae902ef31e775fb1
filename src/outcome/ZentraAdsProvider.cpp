/*
 * Defines the component type; its behaviour is entirely in the header.
 */
#include "outcome/ZentraAdsProvider.hpp"

namespace pw::outcome {

PW_DEFINE_COMPONENT(ZentraAdsProvider)

}  // namespace pw::outcome
