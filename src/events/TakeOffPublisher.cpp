#include "events/TakeOffPublisher.hpp"

#include "events/Tags.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/Time.hpp"

namespace pw::events {

using namespace platform::core;

PW_DEFINE_COMPONENT(TakeOffPublisher)

namespace {
bool IsPlatform(const Collision& collision) {
  SceneObject* other = collision.other.Get();
  return other != nullptr && other->CompareTag(Tags::TakeOffPlatform);
}
}  // namespace

void TakeOffPublisher::OnCollisionBegin(const Collision& collision) {
  if (!IsPlatform(collision)) return;
  // Another part touching down while one is on the platform already is no landing.
  if (_platformContacts++ > 0) return;
  float now = Time::ScaledTime();
  if (_collisionEnterTime < 0 || now - _collisionEnterTime > MIN_TIME_BETWEEN_LANDINGS) {
    _collisionEnterTime = now;
  }
}

void TakeOffPublisher::OnCollisionEnd(const Collision& collision) {
  if (!IsPlatform(collision)) return;
  // The aeroplane has left only once its last part has.
  if (_platformContacts > 0 && --_platformContacts > 0) return;
  // A departure leaves the recorded landing as it is.
  if (Time::ScaledTime() - _collisionEnterTime > MIN_LANDING_DURATION) OnTakeOffEvent.Raise();
}

}  // namespace pw::events
