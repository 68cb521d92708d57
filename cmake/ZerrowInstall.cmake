# What `cmake --install` (and `make install`) puts in place: the program and its
# converter, its
# desktop entry, icons, file types, metadata and manual page; and the Debian
# package that `cpack -G DEB` (and `make package`) builds from the same files.
include(GNUInstallDirs)
# Installing (and packaging) does not build the test programs first; the
# top Makefile builds before it installs.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(ZERROW_DESKTOP_ID io.github.zerrow.Zerrow)
set(desktop_dir ${PROJECT_SOURCE_DIR}/desktop)

install(TARGETS zerrow zerrow-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${desktop_dir}/${ZERROW_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${ZERROW_DESKTOP_ID}.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${desktop_dir}/${ZERROW_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_dir}/icons/${ZERROW_DESKTOP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${desktop_dir}/icons/${size}/${ZERROW_DESKTOP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The manual page and the package's change log, compressed as Debian wants
# them (-n: no time stamp, so the same sources give the same bytes).
find_program(GZIP_PROGRAM gzip REQUIRED)
set(gzipped "")
foreach(pair "zerrow.1|zerrow.1.gz" "zerrow-convert.1|zerrow-convert.1.gz"
             "debian/changelog|changelog.Debian.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/desktop/${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/desktop
                     COMMAND ${GZIP_PROGRAM} -9 -n -c ${desktop_dir}/${source}
                             > ${PROJECT_BINARY_DIR}/desktop/${target}
                     DEPENDS ${desktop_dir}/${source} VERBATIM)
  list(APPEND gzipped ${PROJECT_BINARY_DIR}/desktop/${target})
endforeach()
add_custom_target(zerrow_desktop_files ALL DEPENDS ${gzipped})
install(FILES ${PROJECT_BINARY_DIR}/desktop/zerrow.1.gz ${PROJECT_BINARY_DIR}/desktop/zerrow-convert.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/desktop/changelog.Debian.gz ${desktop_dir}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zerrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zerrow developers")
set(CPACK_PACKAGE_CONTACT "Zerrow developers <zerrow@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/zerrow/zerrow)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Sound plays through a PulseAudio server (or PipeWire's); the program runs
# silently without one.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flash cards with sounds and pictures for learning vocabulary")
# The long description; CPack puts the summary above it.
set(CPACK_PACKAGE_DESCRIPTION
    "Zerrow is a flash-card program for one learner. A card stack holds up to
300 cards; each side has a text and may have a sound and a picture.
Cards are studied in four modes (Stepper, Flasher, Speller and Chooser),
and are created, edited, found and printed. Each Topic has its own fonts
and key combinations that type the characters a keyboard lacks.
zerrow-convert converts cards from and to tab- and comma-separated text
and KVTML.")
include(CPack)
