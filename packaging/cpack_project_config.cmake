# SPDX-License-Identifier: MIT
# Read by cpack for each package it builds. A Debian package without its
# library dependencies would install and then fail to start, so building one
# needs dpkg-shlibdeps and the file utility, with which CPack computes them.
if(CPACK_GENERATOR STREQUAL "DEB")
    find_program(MILLET_DPKG_SHLIBDEPS dpkg-shlibdeps)
    find_program(MILLET_FILE file)
    if(NOT MILLET_DPKG_SHLIBDEPS OR NOT MILLET_FILE)
        message(FATAL_ERROR
            "The Debian package needs dpkg-shlibdeps and file to compute its library "
            "dependencies. Install them with: apt-get install dpkg-dev file")
    endif()
endif()
