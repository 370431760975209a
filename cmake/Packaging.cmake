# The Debian package, made with CPack (`cpack -G DEB` in the build folder),
# and an RPM of the same tree (`cpack -G RPM`):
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
# The README, the teacher's guide to installing and using the quiz.
set(readme ${CMAKE_BINARY_DIR}/_obj/packaging/README.md.gz)
add_custom_command(OUTPUT ${readme}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/_obj/packaging
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/README.md ${readme}
  DEPENDS ${CMAKE_SOURCE_DIR}/README.md
  VERBATIM)
add_custom_target(package_readme ALL DEPENDS ${readme})
install(FILES ${readme} DESTINATION ${package_doc})
# The teachers' guide, also built into dorvela-teacher's Help menu.
set(guide ${CMAKE_BINARY_DIR}/_obj/packaging/teachers-guide.md.gz)
add_custom_command(OUTPUT ${guide}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/_obj/packaging
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/docs/teachers-guide.md ${guide}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/teachers-guide.md
  VERBATIM)
add_custom_target(package_guide ALL DEPENDS ${guide})
install(FILES ${guide} DESTINATION ${package_doc})
# What lintian notes about the package and why it is so; only the Debian
# package carries it (PackageTree.cmake takes it out of the RPM).
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME dorvela)
# The system-wide settings of every account: every key commented out and
# explained but the course (the shipped tickets in turn). The programs read
# it from $XDG_CONFIG_DIRS, /etc/xdg unless that says otherwise, whatever
# the prefix; the packages mark it as a configuration file, which an
# upgrade keeps as the administrator changed it.
set(DORVELA_INSTALL_XDG_CONFIG_DIR /etc/xdg CACHE PATH
    "Absolute folder the system-wide settings file Velmora/Dorvela.conf is installed to")
install(FILES ${CMAKE_SOURCE_DIR}/packaging/Dorvela.conf DESTINATION ${DORVELA_INSTALL_XDG_CONFIG_DIR}/Velmora)
# An example of the autostart entry that starts the quiz with a pupil's
# session; installed as documentation only, never as a live entry.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/ru.velmora.dorvela.autostart.desktop DESTINATION ${package_doc}/examples)

# A stripped install also drops the compilers' notes (.comment), as the
# distribution's own packages do. Included after every folder that
# installs, so this runs after their rules.
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    file(GLOB_RECURSE installed LIST_DIRECTORIES false "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/*")
    foreach(file IN LISTS installed)
      if(NOT IS_SYMLINK "${file}")
        file(READ "${file}" magic LIMIT 4 HEX)
        if(magic STREQUAL "7f454c46")
          execute_process(COMMAND objcopy --remove-section=.comment --remove-section=.note "${file}")
        endif()
      endif()
    endforeach()
  endif()
]])

set(CPACK_GENERATOR DEB RPM)
set(CPACK_PACKAGE_NAME dorvela)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${DORVELA_PACKAGE_CONTACT})
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quiz for children on the signals of a traffic controller")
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
that the quiz keeps of every ticket; dorvela-teacher shows that journal as\n\
charts and tables. /etc/xdg/Velmora/Dorvela.conf sets (and can lock) the\n\
settings of every account of a computer.")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link are found by DebianShlibs.cmake; the
# Debian-only files leave the RPM's tree in PackageTree.cmake.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianShlibs.cmake ${CMAKE_CURRENT_LIST_DIR}/PackageTree.cmake)
# eSpeak NG is loaded at run time, when reading aloud begins; Qt's own
# Russian texts (file choosers, standard buttons) come with its translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland, fonts-liberation2, libqt6charts6, libespeak-ng1, qt6-translations-l10n")
# The system-wide settings file is a conffile: dpkg keeps an administrator's
# changes on upgrade and removes it only on purge.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/_obj/packaging/conffiles)
file(WRITE ${CMAKE_BINARY_DIR}/_obj/packaging/conffiles "${DORVELA_INSTALL_XDG_CONFIG_DIR}/Velmora/Dorvela.conf\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The RPM: the libraries it links found by rpmbuild; the Wayland plugin and
# the fonts it loads at run time named as Fedora-like and ALT/openSUSE-like
# distributions name them, eSpeak NG by its library's name.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE "GPL-3.0-or-later AND CC-BY-SA-4.0 AND OFL-1.1")
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Teaching")
set(CPACK_RPM_PACKAGE_URL "https://www.dorvela.ru")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
string(REPLACE "\n.\n" "\n\n" CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_RPM_PACKAGE_DESCRIPTION}")
# Not relocatable: the settings file belongs in /etc/xdg whatever the prefix.
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_AUTOPROV OFF)
# No /usr/lib/.build-id links: the package holds the tree of an install.
# The packager tag names the maintainer, as the Debian package does.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define _build_id_links none\n%define packager ${DORVELA_PACKAGE_CONTACT}")
# Fedora and RED OS: qt6-qtwayland, liberation-sans-fonts, qt6-qttranslations;
# ALT: qt6-wayland, fonts-ttf-liberation, qt6-translations; openSUSE:
# qt6-wayland, liberation-fonts, qt6-translations.
set(CPACK_RPM_PACKAGE_REQUIRES
    "(qt6-qtwayland or qt6-wayland), (liberation-sans-fonts or fonts-ttf-liberation or liberation-fonts), libespeak-ng.so.1()(64bit), (qt6-qttranslations or qt6-translations)")
# The system-wide settings file is the administrator's once installed: an
# upgrade leaves a changed one alone (and puts the new one beside it as
# .rpmnew).
set(CPACK_RPM_USER_FILELIST "%config(noreplace) ${DORVELA_INSTALL_XDG_CONFIG_DIR}/Velmora/Dorvela.conf")
# Folders the system owns are not the package's.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
    /etc /etc/xdg /usr/share/applications /usr/share/metainfo /usr/share/icons /usr/share/icons/hicolor
    /usr/share/man /usr/share/man/man1 /usr/share/man/man6 /usr/share/doc)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
       /usr/share/icons/hicolor/${size}x${size} /usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
list(APPEND CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION
     /usr/share/icons/hicolor/scalable /usr/share/icons/hicolor/scalable/apps)
include(CPack)

# The source RPM (`make srpm`): the RPM recipe in packaging/ with the project's
# version and the entries of packaging/changelog, and a tarball of the
# tree as git holds it (with the changes not yet committed to its files),
# made into build/dorvela-<version>-1.src.rpm by rpmbuild.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog changelog_lines)
set(DORVELA_RPM_CHANGELOG "")
set(entry_version "")
set(entry_text "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^dorvela \\(([^)]+)\\)")
    set(entry_version ${CMAKE_MATCH_1})
    set(entry_text "")
  elseif(line MATCHES "^  \\* (.*)$")
    string(APPEND entry_text "- ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^    (.*)$")
    string(APPEND entry_text "  ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
    set(who ${CMAKE_MATCH_1})
    set(weekday ${CMAKE_MATCH_2})
    set(day ${CMAKE_MATCH_3})
    set(month ${CMAKE_MATCH_4})
    set(year ${CMAKE_MATCH_5})
    if(day LESS 10)
      set(day "0${day}")
    endif()
    string(APPEND DORVELA_RPM_CHANGELOG
           "* ${weekday} ${month} ${day} ${year} ${who} - ${entry_version}-1\n${entry_text}\n")
  endif()
endforeach()
string(STRIP "${DORVELA_RPM_CHANGELOG}" DORVELA_RPM_CHANGELOG)
set(DORVELA_RPM_RECIPE ${CMAKE_BINARY_DIR}/_obj/packaging/dorvela.spec)
configure_file(${CMAKE_SOURCE_DIR}/packaging/dorvela.spec.in ${DORVELA_RPM_RECIPE} @ONLY)
add_custom_target(srpm
  COMMAND sh ${CMAKE_SOURCE_DIR}/packaging/make-srpm.sh ${CMAKE_SOURCE_DIR} ${DORVELA_RPM_RECIPE} ${PROJECT_VERSION}
          ${CMAKE_BINARY_DIR}
  COMMENT "Making the source RPM"
  VERBATIM)
