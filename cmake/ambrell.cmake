# Shared helpers for the project's targets.

# Warnings as errors for our own code only (third-party headers are SYSTEM).
function(ambrell_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# ambrell_library(name SOURCES a.cpp ... [DEPS lib ...] [PUBLIC_DEPS lib ...]
#                 [ALSO_EXPORTS folder ...])
# A static library of one layer folder. Includes are written from the project
# root ("rules/CGameCard.h"), but each library exports only its own folder:
# its include root is a directory in the build tree that holds one link, to
# the library's folder. A file can therefore include only its own folder and
# the folders of the libraries it links, and an include that runs back up the
# layers fails to compile.
function(ambrell_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS;ALSO_EXPORTS" ${ARGN})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  # ALSO_EXPORTS: header-only folders (project-relative) this library owns.
  foreach(exported ${folder} ${ARG_ALSO_EXPORTS})
    get_filename_component(link_parent ${root}/${exported} DIRECTORY)
    file(MAKE_DIRECTORY ${link_parent})
    if(NOT EXISTS ${root}/${exported})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${exported} ${root}/${exported} SYMBOLIC)
    endif()
  endforeach()
  if(NOT ARG_SOURCES)
    # A folder whose sources are still to come: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  ambrell_warnings(${name})
endfunction()

# ambrell_test(name SOURCES a.cpp ... DEPS lib ...): one GoogleTest program
# registered with CTest.
function(ambrell_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  ambrell_warnings(${name})
  # Every test runs in UTC with SDL on its dummy video and audio drivers. The
  # variables go through the launcher because gtest_discover_tests keeps only
  # the first entry of a list-valued ENVIRONMENT property.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${AMBRELL_TEST_ENV}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

set(AMBRELL_TEST_ENV env TZ=UTC SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)

if(AMBRELL_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
