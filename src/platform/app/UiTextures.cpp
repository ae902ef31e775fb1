// Making the canvas's textures from the game's texture list.
#include "platform/app/UiTextures.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Textures.hpp"
#include "platform/render/gl/TextureImages.hpp"

namespace pw::platform::app {

namespace {

/// The canvas draws in display colours, so the texels go up as they are, linear or not.
GLuint Upload(const render::gl::TextureImage& image) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // RGBA rows are width * 4 bytes with no padding, which is what an alignment of 1 describes. The
  // setting belongs to the context and is still in force after this function.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.rgba.data());
  // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
  // line the texture would be incomplete and would not sample.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

}  // namespace

UiTextures::~UiTextures() {
  for (const Entry& e : _entries) {
    if (e.texture.id != 0) glDeleteTextures(1, &e.texture.id);
  }
}

ui::draw::UiTexture UiTextures::Find(std::string_view name) {
  for (const Entry& e : _entries) {
    if (e.name == name) return e.texture;
  }
  Entry entry{std::string(name), {}};
  const render::TextureDesc* desc = render::Textures::Find(name);
  // The result starts out as the "not in the list" failure and is replaced only when a description
  // exists: a named file is loaded, otherwise the picture is generated.
  core::Result<render::gl::TextureImage> image =
      core::Fail("texture \"" + entry.name + "\" is not in " + render::Textures::LIST_FILE);
  if (desc != nullptr && !desc->file.empty()) {
    core::Engine* engine = core::Engine::Current();
    std::filesystem::path dir = engine != nullptr ? engine->Loader().ContentDir() : ".";
    image = render::gl::LoadTextureFile(dir / "textures" / desc->file);
  } else if (desc != nullptr) {
    image = render::gl::GenerateTexture(*desc);
  }
  if (image.ok()) {
    entry.texture = {Upload(*image), image->width, image->height};
  } else {
    core::Log::Warning("canvas: " + image.Error() + "; the image is drawn as a plain rectangle");
  }
  // A failure is stored too, with id 0, so the next look-up ends in the loop above and neither
  // retries nor warns again.
  _entries.push_back(std::move(entry));
  return _entries.back().texture;
}

}  // namespace pw::platform::app
