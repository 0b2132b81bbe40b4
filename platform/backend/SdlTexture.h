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
  // `opaque`: every pixel of the picture has full alpha.
  SdlTexture(SDL_Texture* texture, int width, int height, bool opaque, std::shared_ptr<RendererLife> life);
  ~SdlTexture() override;
  SdlTexture(const SdlTexture&) = delete;
  SdlTexture& operator=(const SdlTexture&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  SDL_Texture* sdl() const { return texture_; }
  bool belongs_to(const std::shared_ptr<RendererLife>& life) const { return life_ == life && life_->alive; }
  bool opaque() const { return opaque_; }

  // Sets the blend mode for a draw with this tint alpha: an opaque picture
  // drawn at full alpha is a plain copy (the software renderer blends an
  // alpha-less 540 x 960 picture about ten times slower than it copies it),
  // anything else is blended. The mode is changed only when it differs.
  void prepare_blend(uint8_t tint_alpha) const;

 private:
  SDL_Texture* texture_;
  int width_, height_;
  bool opaque_;
  mutable bool blending_ = true;
  std::shared_ptr<RendererLife> life_;
};

// Uploads a surface (which the caller still owns) as a linearly filtered,
// alpha-blended texture; nullptr when the renderer refuses it.
TexturePtr make_texture(SDL_Renderer* renderer, SDL_Surface* surface, const std::shared_ptr<RendererLife>& life);
// The same for a surface already known to be opaque or not.
TexturePtr make_texture(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque,
                        const std::shared_ptr<RendererLife>& life);

// True when every pixel of the surface has full alpha: no alpha channel and no
// colour key, or a 32-bit alpha channel that is 255 everywhere.
bool surface_is_opaque(SDL_Surface* surface);

}  // namespace plat::backend
