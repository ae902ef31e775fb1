// Reading clip names from scene files.
#include "platform/audio/AudioClip.hpp"

#include "platform/audio/AudioClips.hpp"

namespace pw::platform::core {

// On failure out is left as it was: it is written only for null or once the name is found. Find()
// first reads the running engine's clip list if that is still to be done.
Result<void> FieldCodec<audio::AudioClipPtr>::Read(const nlohmann::json& v,
                                                   audio::AudioClipPtr& out, FieldReader&) {
  if (v.is_null()) {
    out = nullptr;
    return Ok();
  }
  if (!v.is_string()) return Fail("expected an audio clip name or null, got " + JsonTypeName(v));
  std::string name = v.get<std::string>();
  audio::AudioClipPtr clip = audio::AudioClips::Find(name);
  if (clip == nullptr) return Fail("no audio clip \"" + name + "\"");
  out = std::move(clip);
  return Ok();
}

}  // namespace pw::platform::core
