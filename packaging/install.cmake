# What `cmake --install` lays out, and the Debian package made from it (scripts/package).

# The programs; the snapshot converter in the program's private folder (MORVANE_PRIVATE_DIR, set
# at the top), where the window looks after its own folder and before PATH (a program called
# nconvert in /usr/bin could collide with another one of that name).
install(TARGETS morvane morvane-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS nconvert RUNTIME DESTINATION ${MORVANE_PRIVATE_DIR})

# Desktop integration: the menu entry, the .kss file type, the icon, the AppStream metadata.
set(P ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${P}/morvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${P}/morvane-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME morvane.xml)
install(FILES ${P}/org.morvane.Decoder.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${P}/icons/morvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${P}/icons/hicolor/${size}/morvane.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${P}/bash-completion/morvane-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Man pages and the changelog, compressed as Debian wants them.
set(MORVANE_GZ_DIR ${CMAKE_BINARY_DIR}/gz)
set(MORVANE_GZ_FILES)
foreach(source man/morvane.1 man/morvane-cli.1 debian/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${MORVANE_GZ_DIR}/${name}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${MORVANE_GZ_DIR}
                     COMMAND gzip -9nc ${P}/${source} > ${MORVANE_GZ_DIR}/${name}.gz
                     DEPENDS ${P}/${source} VERBATIM)
  list(APPEND MORVANE_GZ_FILES ${MORVANE_GZ_DIR}/${name}.gz)
endforeach()
add_custom_target(morvane_compressed_docs ALL DEPENDS ${MORVANE_GZ_FILES})
install(FILES ${MORVANE_GZ_DIR}/morvane.1.gz ${MORVANE_GZ_DIR}/morvane-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A native package: its changelog is changelog.gz.
install(FILES ${MORVANE_GZ_DIR}/changelog.gz ${P}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvane)

# The Debian package: runtime dependencies from the shared libraries (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Morvane ground-station team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "telemetry decoder for the Morvane satellite's beacons")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Decodes the power-system and radio beacons of the Morvane satellite into
engineering values: from the text dumps and KISS files of the gr-satellites
decoders, or live from KISS servers. Shows a record as a sheet of 64 channels
with a history chart, and writes CSV files, TLM sheets and snapshots. The
command-line decoder morvane-cli does the same for scripts.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Morvane ground-station team <morvane@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://morvane.example.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
