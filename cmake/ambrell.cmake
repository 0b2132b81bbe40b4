# Shared helpers for the project's targets.

# Warnings as errors for our own code only (third-party headers are SYSTEM).
function(ambrell_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# ambrell_library(name SOURCES a.cpp ... [DEPS lib ...] [PUBLIC_DEPS lib ...])
# A static library of one subsystem folder; includes are written from the
# project root ("rules/CGameCard.h").
function(ambrell_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    # A folder whose sources are still to come: headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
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
