# SPDX-License-Identifier: MIT
# The default Maintainer of the Debian package (packaging/maintainer.cmake)
# for the builder's environment, case by case:
#
#   cmake -P check_maintainer.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../packaging/maintainer.cmake)

# Each case: DEBEMAIL|DEBFULLNAME|EMAIL|the Maintainer expected.
set(cases
    "|||${MILLET_PROJECT_CONTACT}"
    "ann@school.example.net|Ann Teacher||Ann Teacher <ann@school.example.net>"
    "ann@school.example.net|||millet developers <ann@school.example.net>"
    "Ann Teacher <ann@school.example.net>|Someone Else||Ann Teacher <ann@school.example.net>"
    "||bo@home.example.net|millet developers <bo@home.example.net>"
    "||Bo <bo@home.example.net>|Bo <bo@home.example.net>"
    "ann@school.example.net|Ann Teacher|bo@home.example.net|Ann Teacher <ann@school.example.net>"
    "  |  |  |${MILLET_PROJECT_CONTACT}")
set(faults 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 debemail)
    list(GET fields 1 debfullname)
    list(GET fields 2 email)
    list(GET fields 3 expected)
    set(ENV{DEBEMAIL} "${debemail}")
    set(ENV{DEBFULLNAME} "${debfullname}")
    set(ENV{EMAIL} "${email}")
    millet_default_maintainer(actual)
    if(NOT actual STREQUAL expected)
        message(SEND_ERROR "DEBEMAIL='${debemail}' DEBFULLNAME='${debfullname}' EMAIL='${email}': "
            "'${actual}', expected '${expected}'")
        math(EXPR faults "${faults} + 1")
    endif()
endforeach()
# The project's own contact is a name and an address, as Debian asks.
if(NOT MILLET_PROJECT_CONTACT MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[a-z]+>$")
    message(SEND_ERROR "the project's contact is not \"Name <address>\": ${MILLET_PROJECT_CONTACT}")
    math(EXPR faults "${faults} + 1")
endif()
if(faults EQUAL 0)
    message(STATUS "the Maintainer follows DEBEMAIL, DEBFULLNAME and EMAIL")
endif()
