# The application shell (drawing helpers, sound, host callbacks), the
# application object, the desktop executable `ambrell` and the shared library
# `game` (libgame.so) that a Java host loads.

# The low shell: what every screen uses.
set(shell_low_sources
  CDraw.cpp SoundTable.cpp RvSound.cpp AppManagerUi.cpp MainLayer.cpp HostCallbacks.cpp DesktopToast.cpp)
list(TRANSFORM shell_low_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
ambrell_library(ambrell_shell SOURCES ${shell_low_sources}
  PUBLIC_DEPS ambrell_platform ambrell_profile ambrell_services ambrell_bridge)

# The application on top of the screens: start-up, lifecycle, the desktop host.
set(shell_app_sources GameApplication.cpp StartHook.cpp DesktopShell.cpp)
list(TRANSFORM shell_app_sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
ambrell_library(ambrell_shell_app SOURCES ${shell_app_sources}
  PUBLIC_DEPS ambrell_frontend ambrell_shell ambrell_backends)
target_compile_definitions(ambrell_shell_app PRIVATE AMBRELL_VERSION="${PROJECT_VERSION}")

# Pictures, sounds and the font are generated into the build's asset folder.
if(DEFINED AMBRELL_ASSET_DIR)
  set(ambrell_default_assets ${AMBRELL_ASSET_DIR})
else()
  set(ambrell_default_assets ${CMAKE_BINARY_DIR}/assets)
endif()

add_executable(ambrell ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
target_link_libraries(ambrell PRIVATE ambrell_shell_app)
target_compile_definitions(ambrell PRIVATE AMBRELL_DEFAULT_ASSET_DIR="${ambrell_default_assets}")
set_target_properties(ambrell PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/shell)
ambrell_warnings(ambrell)
# The asset folder is made by tools/assetgen (configured after this folder),
# which adds itself as a dependency of `ambrell` and `game`.

# libgame: the native side for a Java host (needs the JNI headers only).
if(NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME}
   AND EXISTS /usr/lib/jvm/java-17-openjdk-amd64/include/jni.h)
  set(JAVA_HOME /usr/lib/jvm/java-17-openjdk-amd64)
endif()
find_package(JNI COMPONENTS JVM)
if(JNI_FOUND OR ANDROID)
  add_library(game SHARED ${CMAKE_CURRENT_SOURCE_DIR}/NativeEntry.cpp)
  target_include_directories(game PRIVATE ${PROJECT_SOURCE_DIR})
  if(NOT ANDROID)
    target_include_directories(game SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
  endif()
  target_link_libraries(game PRIVATE ambrell_shell_app)
  set_target_properties(game PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/shell)
  ambrell_warnings(game)
endif()
