# The Debian package, made with CPack (`cpack -G DEB` in the build folder):
# the install rules of every folder under /usr, the programs stripped, the
# runtime dependencies computed from the binaries (dpkg-shlibdeps) plus what
# the quiz loads at run time without linking it: Qt's Wayland platform
# plugin (the X11 one comes with Qt's GUI library) and the fonts the screens
# substitute for Arial.
set(DORVELA_PACKAGE_CONTACT "Velmora <dorvela@velmora.ru>" CACHE STRING
    "Maintainer of the Debian package (name and address)")

# Debian wants the copyright file and the compressed changelog of every
# package in its documentation folder.
set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/dorvela)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${package_doc})
set(changelog ${CMAKE_BINARY_DIR}/_obj/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/_obj/packaging
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/packaging/changelog ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${changelog})
install(FILES ${changelog} DESTINATION ${package_doc})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME dorvela)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME dorvela)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${DORVELA_PACKAGE_CONTACT})
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "quiz for children on the signals of a traffic controller")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Dorvela teaches children from about seven what the signals of a traffic\n\
controller mean to drivers and to pedestrians. A child works through a\n\
ticket of ten picture tasks with the mouse, the keyboard or a touch screen,\n\
hears a signal, sees at once whether each answer was right and ends with a\n\
results screen. The quiz runs full screen on X11 and Wayland desktops.\n\
.\n\
The package also holds soundsetup, which chooses how the quiz plays its\n\
signals, and the teacher's tools dorvela-tickets and dorvela-bpf, which make\n\
tickets and pictures, and dorvela-results, which reads the results journal\n\
that the quiz keeps of every ticket.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
