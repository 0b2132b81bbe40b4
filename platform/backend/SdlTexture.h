#pragma once
// A picture or rendered text held by an SDL renderer. The renderer destroys
// its textures itself when it goes, so a texture that outlives it (a cache
// emptied late) must not destroy its SDL texture again: `RendererLife` tells.
#include <SDL.h>

#include <memory>

#include "platform/gfx/Backend.h"

namespace plat::backend {

struct RendererLife {
  bool alive = true;
};

class SdlTexture final : public Texture {
 public:
  SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<RendererLife> life);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  SDL_Texture* sdl() const { return texture_; }
  bool belongs_to(const std::shared_ptr<RendererLife>& life) const { return life_ == life && life_->alive; }

 private:
  SDL_Texture* texture_;
  int width_, height_;
  std::shared_ptr<RendererLife> life_;
};

// Uploads a surface (which the caller still owns) as a linearly filtered,
// alpha-blended texture; nullptr when the renderer refuses it.
TexturePtr make_texture(SDL_Renderer* renderer, SDL_Surface* surface, const std::shared_ptr<RendererLife>& life);

}  // namespace plat::backend
