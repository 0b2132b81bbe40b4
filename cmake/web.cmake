# The browser build (the `web` preset, Emscripten's toolchain): the SDL2
# family comes from the static prefix scripts/web-sdl.sh builds and caches
# (AMBRELL_WEB_SDL), never from the compiler's downloading ports; the
# pictures and sounds come from the desktop build's asset folder, packed with
# the font cut down to the glyphs the game draws (AMBRELL_WEB_ASSETS).
set(AMBRELL_WEB_SDL "" CACHE PATH "Prefix of the SDL2 family built for wasm (scripts/web-sdl.sh)")
set(AMBRELL_WEB_ASSETS "" CACHE PATH "Asset folder packed into the page (the desktop build's web-assets)")
if(NOT EXISTS "${AMBRELL_WEB_SDL}/.complete")
  message(FATAL_ERROR "AMBRELL_WEB_SDL must name a prefix made by scripts/web-sdl.sh (use ./play --web)")
endif()

# A new prefix (new source versions) is searched afresh.
if(NOT AMBRELL_WEB_SDL STREQUAL "${AMBRELL_WEB_SDL_FOUND_IN}")
  foreach(package SDL2 SDL2_image SDL2_ttf SDL2_mixer Freetype)
    unset(${package}_DIR CACHE)
  endforeach()
  unset(FREETYPE_LIBRARY_RELEASE CACHE)
  unset(FREETYPE_INCLUDE_DIR_freetype2 CACHE)
  unset(FREETYPE_INCLUDE_DIR_ft2build CACHE)
  set(AMBRELL_WEB_SDL_FOUND_IN "${AMBRELL_WEB_SDL}" CACHE INTERNAL "")
endif()

# Looked up inside the prefix only: with a prefix path the compiler's own
# SDL2 shim (which means the port) would win.
list(PREPEND CMAKE_FIND_ROOT_PATH ${AMBRELL_WEB_SDL})
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

# What the backends link in place of the desktop's pkg-config modules. The
# three add-on targets do not carry SDL2 itself.
add_library(ambrell_web_sdl INTERFACE)
target_link_libraries(ambrell_web_sdl INTERFACE
  SDL2_mixer::SDL2_mixer-static SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static)

# SDL2's configure found iconv inside the compiler's C library and names it
# as a library of its own, which does not exist there.
get_target_property(sdl_interface SDL2::SDL2-static INTERFACE_LINK_LIBRARIES)
list(FILTER sdl_interface EXCLUDE REGEX "iconv|^\\$<LINK_ONLY:>$")
set_target_properties(SDL2::SDL2-static PROPERTIES INTERFACE_LINK_LIBRARIES "${sdl_interface}")

# nettle (SHA-256 of the hand history) from the static prefix
# scripts/web-nettle.sh builds and caches (AMBRELL_WEB_NETTLE).
set(AMBRELL_WEB_NETTLE "" CACHE PATH "Prefix of nettle built for wasm (scripts/web-nettle.sh)")
if(NOT EXISTS "${AMBRELL_WEB_NETTLE}/.complete")
  message(FATAL_ERROR "AMBRELL_WEB_NETTLE must name a prefix made by scripts/web-nettle.sh (use ./play --web)")
endif()
add_library(ambrell_web_nettle INTERFACE)
target_include_directories(ambrell_web_nettle SYSTEM INTERFACE ${AMBRELL_WEB_NETTLE}/include)
target_link_libraries(ambrell_web_nettle INTERFACE ${AMBRELL_WEB_NETTLE}/lib/libnettle.a)
