#include "platform/backend/SdlTexture.h"

namespace plat::backend {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, std::shared_ptr<RendererLife> life)
    : texture_(texture), width_(width), height_(height), life_(std::move(life)) {}

SdlTexture::~SdlTexture() {
  if (life_->alive) SDL_DestroyTexture(texture_);
}

TexturePtr make_texture(SDL_Renderer* renderer, SDL_Surface* surface, const std::shared_ptr<RendererLife>& life) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return std::make_shared<SdlTexture>(texture, surface->w, surface->h, life);
}

}  // namespace plat::backend
