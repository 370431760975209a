# Run by CPack before it makes the Debian package: the libraries that the
# package's programs link, as dpkg-shlibdeps names their packages, follow
# the dependencies given in Packaging.cmake. CPack's own way to this
# (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) runs `file` on each of the package's some
# 700 files, most of them pictures; here only ELF files go to dpkg-shlibdeps.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_DIRECTORY}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
set(programs)
foreach(file IN LISTS files)
  if(NOT IS_SYMLINK "${root}/${file}")
    file(READ "${root}/${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      list(APPEND programs "${file}")
    endif()
  endif()
endforeach()
if(NOT programs)
  message(FATAL_ERROR "DebianShlibs: no programs in ${root}")
endif()
# dpkg-shlibdeps wants a debian/control, and DEBIAN/ to know the package's
# root; neither goes into the package.
file(WRITE "${root}/debian/control" "")
file(MAKE_DIRECTORY "${root}/DEBIAN")
execute_process(COMMAND dpkg-shlibdeps --ignore-missing-info -O ${programs}
                WORKING_DIRECTORY "${root}"
                OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE
                ERROR_VARIABLE errors RESULT_VARIABLE result)
file(REMOVE_RECURSE "${root}/debian" "${root}/DEBIAN")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "DebianShlibs: dpkg-shlibdeps failed: ${errors}")
endif()
string(REGEX REPLACE "^.*Depends=" "" found "${found}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${found}")
