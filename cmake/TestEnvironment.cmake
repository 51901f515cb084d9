# The environment every test runs in: VELMORA_TEST_ENVIRONMENT, a list of NAME=VALUE
# entries for the ENVIRONMENT test property, empty outside the sanitizer build.
#
# In the sanitizer build the tests preload a dlclose() that does nothing (see
# tests/support/keep_libraries_loaded.cpp), so that the GL driver modules stay mapped and
# the leak checker judges our code instead of reporting what the drivers hold after they
# were unloaded. g++ links the sanitizer runtime as a shared library, which must come first
# in the list of preloaded ones.
set(VELMORA_TEST_ENVIRONMENT "")
# A test's time limit guards against a hang; the sanitizer build runs some five times slower,
# and the longest walks (every window size in a language) take minutes there.
set(VELMORA_TEST_TIMEOUT 120)
if(VELMORA_SANITIZE)
    set(VELMORA_TEST_TIMEOUT 900)
endif()
if(VELMORA_SANITIZE AND VELMORA_BUILD_TESTS)
    add_library(velmora_keep_libraries_loaded SHARED
        "${PROJECT_SOURCE_DIR}/tests/support/keep_libraries_loaded.cpp")
    set_target_properties(velmora_keep_libraries_loaded PROPERTIES
        LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
    set(preload "${CMAKE_BINARY_DIR}/lib/libvelmora_keep_libraries_loaded.so")
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libasan.so
            OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT EXISTS "${asan_runtime}")
            message(FATAL_ERROR "the sanitizer runtime libasan.so was not found (${asan_runtime})")
        endif()
        set(preload "${asan_runtime}:${preload}")
    endif()
    set(VELMORA_TEST_ENVIRONMENT "LD_PRELOAD=${preload}")
endif()

# Gives every test added so far in the calling folder the environment above. Tests found by
# gtest_discover_tests() are not known yet when this runs; they take
# VELMORA_TEST_ENVIRONMENT through its PROPERTIES instead.
function(velmora_test_environment)
    if(NOT VELMORA_TEST_ENVIRONMENT)
        return()
    endif()
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        set_property(TEST "${test}" APPEND PROPERTY ENVIRONMENT "${VELMORA_TEST_ENVIRONMENT}")
    endforeach()
endfunction()
