/*
 * Turns SDL surfaces into textures that are copied without blending where that gives the same
 * picture. Whether the surface is opaque is settled by upload time and kept with the texture;
 * prepare_blend then weighs it against the tint's alpha. A life record shared through a pointer
 * tells the destructor whether the SDL texture is still its to free.
 */
#include "platform/backend/SdlTexture.h"

namespace plat::backend {

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height, bool opaque, std::shared_ptr<RendererLife> life)
    : texture_(texture), width_(width), height_(height), opaque_(opaque), life_(std::move(life)) {}

SdlTexture::~SdlTexture() {
  if (life_->alive) SDL_DestroyTexture(texture_);
}

void SdlTexture::prepare_blend(uint8_t tint_alpha) const {
  const bool blend = !opaque_ || tint_alpha < 255;
  if (blend == blending_) return;
  SDL_SetTextureBlendMode(texture_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  blending_ = blend;
}

bool surface_is_opaque(SDL_Surface* surface) {
  if (!surface || SDL_HasColorKey(surface)) return false;
  const SDL_PixelFormat* format = surface->format;
  if (format->palette) return false;  // a palette may carry alpha of its own
  if (format->Amask == 0) return true;
  // Other depths with alpha, such as 16-bit ones, count as not opaque, which costs only a blend.
  if (format->BytesPerPixel != 4) return false;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  bool opaque = true;
  const auto* row = static_cast<const uint8_t*>(surface->pixels);
  for (int y = 0; y < surface->h && opaque; ++y, row += surface->pitch) {
    const auto* pixel = reinterpret_cast<const uint32_t*>(row);
    for (int x = 0; x < surface->w; ++x) {
      // With an Amask of 0xff000000, pixel 0x80ffffff leaves 0x80000000, which ends the scan.
      if ((pixel[x] & format->Amask) != format->Amask) {
        opaque = false;
        break;
      }
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return opaque;
}

TexturePtr make_texture(SDL_Renderer* renderer, SDL_Surface* surface, const std::shared_ptr<RendererLife>& life) {
  return make_texture(renderer, surface, surface_is_opaque(surface), life);
}

TexturePtr make_texture(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque,
                        const std::shared_ptr<RendererLife>& life) {
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (!texture) return nullptr;
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  // Must agree with blending_ starting as true: prepare_blend skips the SDL call when its flag
  // already matches, so another mode here would stay in force.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return std::make_shared<SdlTexture>(texture, surface->w, surface->h, opaque, life);
}

}  // namespace plat::backend
