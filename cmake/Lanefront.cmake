# Shared compile settings and the folder-per-library helpers.

add_library(lf_options INTERFACE)
target_compile_options(lf_options INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wnon-virtual-dtor -Woverloaded-virtual)
# clang's -Wconversion also counts sign changes, which GCC's leaves to -Wsign-conversion: the same
# warning set for both compilers (the fuzz build is clang's).
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(lf_options INTERFACE -Wno-sign-conversion)
endif()
target_include_directories(lf_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(lf_options INTERFACE
    LF_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    LF_VERSION="${PROJECT_VERSION}")
if(LF_WERROR)
    target_compile_options(lf_options INTERFACE -Werror)
endif()
if(LF_SANITIZE)
    target_compile_options(lf_options INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=undefined
                                                -fno-omit-frame-pointer)
    target_link_options(lf_options INTERFACE -fsanitize=address,undefined)
endif()

# Nearly all of a translation unit is the standard library and glm (under 2 % is our own code),
# so every target compiles them once, into a precompiled header, instead of once per file.
# LF_PCH=OFF builds without it, to find a file that forgot an include the header hides.
option(LF_PCH "Precompile the standard and glm headers" ON)
if(LF_PCH)
    target_precompile_headers(lf_options INTERFACE
        "$<$<COMPILE_LANGUAGE:CXX>:<algorithm$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<cmath$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<cstdint$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<filesystem$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<functional$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<map$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<memory$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<optional$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<string_view$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<unordered_map$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<glm/glm.hpp$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<glm/gtc/matrix_transform.hpp$<ANGLE-R>>"
        "$<$<COMPILE_LANGUAGE:CXX>:<glm/gtc/quaternion.hpp$<ANGLE-R>>")
endif()

# A unity build compiles a folder's files together, which shares the cost of the headers they
# all instantiate (CMAKE_UNITY_BUILD=ON; the sanitizer preset uses it). GCC takes the merged
# files for headers and then warns about their own anonymous-namespace types.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(lf_options INTERFACE -Wno-subobject-linkage)
endif()

function(lf_optional_subdirectory dir)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${dir}/CMakeLists.txt)
        add_subdirectory(${dir})
    endif()
endfunction()

# lf_glob_sources(<out-var> <dir>...): every .cpp below the given folders (relative to the project root).
function(lf_glob_sources out)
    set(result)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND result ${found})
    endforeach()
    set(${out} ${result} PARENT_SCOPE)
endfunction()

# The tests' environment lives in the test presets (CMakePresets.json), where it reaches every
# test of a run: a discovered test's properties are one flat list, so an environment of several
# entries given there reached the tests as its first entry only. What it holds, and why:
# - offscreen video and dummy audio: tests open windows and devices on machines with neither;
# - LP_NUM_THREADS=0: the software rasteriser draws on the test's own thread, since a dozen tests
#   drawing at once, each with a thread per core, only oversubscribe the machine;
# - MESA_SHADER_CACHE_DISABLE: a test must not depend on what an earlier run left in the home folder;
# - LSAN_OPTIONS: the drivers' own leaks at unload (tests/lsan.supp);
# - UBSAN_OPTIONS: undefined behaviour stops the test at its first error, with the stack;
# - in the sanitizer build, GALLIUM_DRIVER=softpipe: the driver's plain rasteriser instead of its JIT
#   one. The JIT compiler library is loaded at run time and its thread-local block is allocated on
#   first use by the sanitizer's malloc. This compiler's sanitizer runtime guesses such a block's
#   bounds from a header an old C library put before it: whenever the block starts 16 bytes past a
#   page boundary (about one heap layout in a hundred, so it comes and goes with the environment's
#   size, the shader cache and the machine), it reads a bogus range and LeakSanitizer crashes at
#   exit, after the test passed. The plain rasteriser never touches that library's thread-local
#   storage.

# lf_test_suite(<name> DIRS <dir>... LIBS <lib>...): one GoogleTest executable for a layer's tests.
function(lf_test_suite name)
    cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
    lf_glob_sources(sources ${ARG_DIRS})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} lf_options GTest::gtest GTest::gmock GTest::gtest_main)
    if(LF_PCH)
        target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
endfunction()
