# Shared build settings and helpers for every folder.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

add_library(vorlane_warnings INTERFACE)
target_compile_options(vorlane_warnings INTERFACE -Wall -Wextra)

# Debug sections go compressed into objects and programs: the test programs each carry the
# window's libraries, and uncompressed they fill gigabytes. Debuggers and the sanitizers'
# symbolizers read compressed sections.
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-gz VORLANE_HAS_GZ)
if(VORLANE_HAS_GZ)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()

if(VORLANE_SANITIZE)
  add_compile_options(-fsanitize=${VORLANE_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${VORLANE_SANITIZE})
endif()

# One library per source folder: every .cpp in the folder, headers included from "folder/name.h".
function(vorlane_library name dir)
  file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT _src)
    # A folder whose sources are still to come builds as an empty library.
    set(_src ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_src} "")
  endif()
  add_library(${name} STATIC ${_src} ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE vorlane_warnings)
endfunction()

# One test executable per tests/<folder>/test_*.cpp, discovered by ctest.
# Data files live in tests/<folder>/data, reachable through VORLANE_TEST_DATA.
function(vorlane_tests dir label)
  set(_libs ${ARGN})
  file(GLOB _tests CONFIGURE_DEPENDS ${dir}/test_*.cpp)
  foreach(_t IN LISTS _tests)
    get_filename_component(_n ${_t} NAME_WE)
    set(_exe ${label}_${_n})
    add_executable(${_exe} ${_t})
    target_link_libraries(${_exe} PRIVATE ${_libs} GTest::gtest GTest::gmock GTest::gtest_main vorlane_warnings)
    target_compile_definitions(${_exe} PRIVATE VORLANE_TEST_DATA="${dir}/data")
    gtest_discover_tests(${_exe} PROPERTIES LABELS ${label} DISCOVERY_TIMEOUT 60
                         TEST_PREFIX "${label}.")
  endforeach()
endfunction()
