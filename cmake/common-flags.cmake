# Language, warnings and file offsets of every C++ build of the tree: the
# main build and the fuzz target's own clang sub-build (testsuite/fuzz).
set(CMAKE_CXX_STANDARD 17)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

# Warnings are on in every build. They are errors only when asked for: the
# project's own scripts and CI build with -DVARNIX_WERROR=ON and stay
# warning-free, while a user's build with another compiler, version or
# optimisation level is not broken by a warning that code which is correct
# happens to draw there.
add_compile_options(-Wall -Wextra)
option(VARNIX_WERROR "Treat compiler warnings as errors" OFF)
if(VARNIX_WERROR)
  add_compile_options(-Werror)
endif()

# Large files on every target: off_t and the file calls are 64-bit on the
# 32-bit board too, so that a video of 2 GiB or more opens and is read there
# as on the host (a no-op on 64-bit hosts).
add_compile_definitions(_FILE_OFFSET_BITS=64)
# A target whose C library cannot give it stops the configure here (the
# check compiles for the target, so it holds for cross builds too).
include(CheckTypeSize)
set(CMAKE_REQUIRED_DEFINITIONS -D_FILE_OFFSET_BITS=64)
set(CMAKE_EXTRA_INCLUDE_FILES sys/types.h)
check_type_size(off_t VARNIX_OFF_T_SIZE LANGUAGE CXX)
unset(CMAKE_EXTRA_INCLUDE_FILES)
unset(CMAKE_REQUIRED_DEFINITIONS)
if(NOT VARNIX_OFF_T_SIZE EQUAL 8)
  message(FATAL_ERROR "off_t is '${VARNIX_OFF_T_SIZE}' bytes with _FILE_OFFSET_BITS=64, not 8: "
                      "this C library has no large-file support")
endif()
