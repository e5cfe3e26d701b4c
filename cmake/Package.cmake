# The Debian package: `cpack` in the build folder (scripts/package.sh) makes
# tessalumen_<version>_<architecture>.deb with the VST3 bundle in /usr/lib/vst3, the
# LV2 bundle (with its factory presets) in /usr/lib/lv2, the VST3 factory
# presets in /usr/share/vst3/presets, the standalone application
# /usr/bin/tessalumen with its desktop entry, icons and man page,
# tessalumen-render and its man page, and the README, the licence, the
# copyright and the changelog (a native package's: changelog.gz) in
# /usr/share/doc/tessalumen. dpkg-shlibdeps finds the package's dependencies
# from the libraries the binaries link.

include(GNUInstallDirs)

set(vst3_bundle "$<GENEX_EVAL:$<TARGET_PROPERTY:Tessalumen_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>")
set(lv2_bundle "$<GENEX_EVAL:$<TARGET_PROPERTY:Tessalumen_LV2,JUCE_PLUGIN_ARTEFACT_FILE>>")
# Plug-ins are shared libraries: read-only, not executable.
set(bundle_permissions
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(DIRECTORY "${vst3_bundle}" DESTINATION lib/vst3 ${bundle_permissions})
install(DIRECTORY "${lv2_bundle}" DESTINATION lib/lv2 ${bundle_permissions})
install(DIRECTORY "${TESSALUMEN_VST3_PRESET_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/vst3/presets/OrvantaAudio/Tessalumen
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES_MATCHING PATTERN "*.vstpreset")
install(TARGETS tessalumen-render Tessalumen_Standalone RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The application in the desktop's menus, with the icon tools/artgen draws at
# build time in an icon theme's layout (<size>x<size>/apps/tessalumen.png).
install(FILES packaging/tessalumen.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY "${CMAKE_BINARY_DIR}/tools/artgen/icons/" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                              WORLD_READ WORLD_EXECUTE
        FILES_MATCHING PATTERN "tessalumen.png")

set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tessalumen)
install(FILES README.md LICENSE packaging/copyright DESTINATION ${doc_dir})

# Debian keeps changelogs and man pages compressed, reproducibly (no name, no time).
set(packaging_dir "${CMAKE_BINARY_DIR}/packaging")
set(man_page "${CMAKE_BINARY_DIR}/tools/render/tessalumen-render.1")
set(app_man_page "${PROJECT_SOURCE_DIR}/packaging/tessalumen.1")
set(compressed_files changelog.gz tessalumen-render.1.gz tessalumen.1.gz)
list(TRANSFORM compressed_files PREPEND "${packaging_dir}/")
add_custom_command(OUTPUT ${compressed_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${packaging_dir}"
    COMMAND gzip -9n -c "${PROJECT_SOURCE_DIR}/packaging/changelog" > "${packaging_dir}/changelog.gz"
    COMMAND gzip -9n -c "${man_page}" > "${packaging_dir}/tessalumen-render.1.gz"
    COMMAND gzip -9n -c "${app_man_page}" > "${packaging_dir}/tessalumen.1.gz"
    DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog" "${man_page}" tessalumen-render-manpage "${app_man_page}"
    VERBATIM)
add_custom_target(tessalumen-package-files ALL DEPENDS ${compressed_files})
install(FILES "${packaging_dir}/changelog.gz" DESTINATION ${doc_dir})
install(FILES "${packaging_dir}/tessalumen-render.1.gz" "${packaging_dir}/tessalumen.1.gz"
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The plug-ins, the application and the tool go out stripped of their symbol
# tables: ours only, never another plug-in that shares the install prefix's
# folders.
install(CODE "set(tessalumen_strip \"${CMAKE_STRIP}\")")
install(CODE [[
    file(GLOB_RECURSE binaries
        "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/vst3/Tessalumen.vst3/*.so"
        "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/lv2/Tessalumen.lv2/*.so")
    list(APPEND binaries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/tessalumen-render"
                         "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/tessalumen")
    foreach(binary IN LISTS binaries)
        execute_process(COMMAND "${tessalumen_strip}" --strip-unneeded --remove-section=.comment
                                --remove-section=.note "${binary}"
                        COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
]])

# Folders the package creates (/usr/lib/vst3 on a machine without one) must
# be open to every user, whatever the umask of whoever makes the package:
# install() creates parent folders with the umask's permissions.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/PackageFolders.cmake")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessalumen)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR OrvantaAudio)
set(CPACK_PACKAGE_CONTACT "OrvantaAudio <support@orvanta-audio.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://orvanta-audio.example)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's X11 libraries are loaded at run time, so shlibdeps cannot see
# them: the core two are needed, the others bring the cursor, several screens
# and their scaling. The JACK library, which the application plays through
# when a server runs (ALSA otherwise), is loaded at run time too; the server
# itself is the user's choice (jackd2, or PipeWire's JACK).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libx11-6, libxext6")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libxcursor1, libxinerama1, libxrandr2, libxrender1, libjack-jackd2-0 | libjack0")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS jackd2)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convolution reverb of seven church interiors (VST3, LV2, standalone)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tessalumen places a signal in one of seven church interiors of Quito and
shapes the reverb with a pre-delay, a low cut, a high shelf and a wet/dry
mix, with no latency. The package holds the plug-in as a VST3 bundle and as
an LV2 bundle, each with sixteen factory presets, for Linux hosts such as
Ardour, Bitwig Studio, Carla, Qtractor, Reaper and Zrythm; tessalumen, the
plug-in as a standalone application that plays through JACK (or ALSA when no
JACK server runs), in the desktop's menus; and tessalumen-render, which
renders audio files through the plug-in from the command line.")
include(CPack)
