# Run by CPack before it makes a package from its staged tree: the RPM
# carries nothing meant only for Debian (lintian's notes).
if(CPACK_GENERATOR STREQUAL "RPM")
  file(REMOVE_RECURSE "${CPACK_TEMPORARY_DIRECTORY}/usr/share/lintian")
endif()
