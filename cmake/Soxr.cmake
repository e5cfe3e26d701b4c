# libsoxr, built from the source tree that scripts/setup.sh unpacks into a
# static library that the plug-in carries: without OpenMP (Debian's shared
# library would load an OpenMP runtime into the host's process) and with its
# symbols hidden, so that a host using another libsoxr never meets ours.
include(ExternalProject)

set(soxr_prefix "${CMAKE_BINARY_DIR}/soxr")
set(soxr_hardening "")
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT TESSALUMEN_SANITIZER AND NOT TESSALUMEN_BUILD_FUZZERS)
    set(soxr_hardening -D_FORTIFY_SOURCE=2)
endif()
set(soxr_library "${soxr_prefix}/lib/${CMAKE_STATIC_LIBRARY_PREFIX}soxr${CMAKE_STATIC_LIBRARY_SUFFIX}")

ExternalProject_Add(soxr_build
    SOURCE_DIR "${TESSALUMEN_SOXR_DIR}"
    INSTALL_DIR "${soxr_prefix}"
    CMAKE_ARGS
        -DCMAKE_BUILD_TYPE=Release
        -DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>
        -DCMAKE_INSTALL_LIBDIR=lib
        -DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}
        -DCMAKE_C_COMPILER_LAUNCHER=${CMAKE_C_COMPILER_LAUNCHER}
        -DCMAKE_OSX_ARCHITECTURES=${CMAKE_OSX_ARCHITECTURES}
        -DCMAKE_OSX_DEPLOYMENT_TARGET=${CMAKE_OSX_DEPLOYMENT_TARGET}
        "-DCMAKE_C_FLAGS=-w ${soxr_hardening}"
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON
        -DCMAKE_C_VISIBILITY_PRESET=hidden
        -DCMAKE_POLICY_DEFAULT_CMP0063=NEW
        -DBUILD_SHARED_LIBS=OFF
        -DBUILD_TESTS=OFF
        -DWITH_OPENMP=OFF
        -DWITH_LSR_BINDINGS=OFF
        -DWITH_DEV_TRACE=OFF
        -Wno-dev
    BUILD_BYPRODUCTS "${soxr_library}")

file(MAKE_DIRECTORY "${soxr_prefix}/include")
add_library(tessalumen_soxr STATIC IMPORTED GLOBAL)
set_target_properties(tessalumen_soxr PROPERTIES
    IMPORTED_LOCATION "${soxr_library}"
    INTERFACE_INCLUDE_DIRECTORIES "${soxr_prefix}/include")
if(NOT APPLE)
    set_property(TARGET tessalumen_soxr PROPERTY INTERFACE_LINK_LIBRARIES m)
endif()
add_dependencies(tessalumen_soxr soxr_build)
