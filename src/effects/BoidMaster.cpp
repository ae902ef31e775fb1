// Creating the flock's birds from the bird prefab.
#include "effects/BoidMaster.hpp"

#include "effects/BoidUnit.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/math/Random.hpp"
#include "platform/math/Rotation.hpp"

namespace pw::effects {

using namespace platform::core;
using namespace platform::math;

PW_DEFINE_COMPONENT(BoidMaster)

void BoidMaster::OnStart() {
  for (int i = 0; i < spawnCount; ++i) {
    // A prefab that cannot be made fails the same way every time: one error line is enough.
    if (Spawn() == nullptr) break;
  }
}

SceneObject* BoidMaster::Spawn() {
  const Vec3 position = GetTransform().Position() + Random::InsideUnitSphere() * spawnRadius;
  return Spawn(position);
}

SceneObject* BoidMaster::Spawn(const Vec3& position) {
  const Transform& t = GetTransform();
  const Quat rotation = Slerp(t.Rotation(), Random::Rotation(), 0.25f);
  SceneObject* source = Template();
  if (source == nullptr) return nullptr;
  // Birds are siblings of the master: they fly in the same space as it does.
  SceneObject* parent = t.Parent() != nullptr ? &t.Parent()->Owner() : nullptr;
  SceneObject& bird = GetScene().Instantiate(*source, position, rotation, parent);
  if (BoidUnit* unit = bird.GetComponent<BoidUnit>()) {
    unit->master = this;
  } else {
    Log::Warning("BoidMaster on '" + Owner().Path() + "': the prefab '" + boidTemplate +
                 "' has no BoidUnit; the copy will not fly");
  }
  bird.SetActive(true);  // the template is inactive, and so is the copy until here
  return &bird;
}

SceneObject* BoidMaster::Template() {
  SceneObject* source = _template.Get();
  if (source != nullptr && !source->IsDestroying() && _templateName == boidTemplate) {
    return source;
  }
  if (source != nullptr) GetScene().Destroy(*source);
  _template.Reset();
  Engine* engine = Engine::Current();
  if (engine == nullptr) {
    Log::Error("BoidMaster on '" + Owner().Path() + "': no engine to load the bird prefab with");
    return nullptr;
  }
  const Transform& t = GetTransform();
  source = engine->Loader().InstantiatePrefab(GetScene(), boidTemplate, t.Position(), t.Rotation(),
                                              &Owner());
  if (source == nullptr) return nullptr;  // the loader logged why
  source->SetActive(false);
  _template = source;
  _templateName = boidTemplate;
  return source;
}

}  // namespace pw::effects
