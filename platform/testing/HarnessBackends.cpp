#include "platform/testing/Harness.h"

namespace plat::testing {

std::unique_ptr<Harness> make_harness(BackendKind kind, const std::string& asset_root) {
  BackendOptions options;
  options.kind = kind;
  Backends b = create_backends(options);
  return std::make_unique<Harness>(std::move(b.render), std::move(b.audio), asset_root);
}

}  // namespace plat::testing
