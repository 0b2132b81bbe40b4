#pragma once
// The design surface every screen is laid out on: 540 x 960 units, origin at
// the bottom-left, y upward. Layers and scenes have its size, the backends
// stretch it to their pixels, and input arrives in its units.
namespace plat {

inline constexpr float kDesignWidth = 540.f;
inline constexpr float kDesignHeight = 960.f;

}  // namespace plat
