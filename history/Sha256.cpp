/*
 * Hashes the bytes with Nettle in a single update and returns the 32-byte digest by value.
 */
#include "history/Sha256.h"

#include <nettle/sha2.h>

namespace history {

std::array<uint8_t, 32> sha256(std::span<const uint8_t> data) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, data.size(), data.data());
  std::array<uint8_t, 32> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

}  // namespace history
