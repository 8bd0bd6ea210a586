# SPDX-License-Identifier: MIT
# The Debian package's Maintainer: whoever builds the package and hands it
# on, whom its users reach with their questions and faults.
#
#   millet_default_maintainer(<variable>)
#
# sets <variable> to the name and address that Debian's own tools take for
# the one who builds a package: DEBEMAIL (with the name DEBFULLNAME), else
# EMAIL. Either may be written "Name <address>" and then names its own;
# without a name the package's is the project's. Without either address,
# the project's own contact.
set(MILLET_PROJECT_NAME "millet developers")
set(MILLET_PROJECT_CONTACT "${MILLET_PROJECT_NAME} <millet-puzzle@users.noreply.github.com>")

function(millet_default_maintainer out)
    set(address "$ENV{DEBEMAIL}")
    if(address STREQUAL "")
        set(address "$ENV{EMAIL}")
    endif()
    string(STRIP "${address}" address)
    if(address STREQUAL "")
        set(${out} "${MILLET_PROJECT_CONTACT}" PARENT_SCOPE)
    elseif(address MATCHES "^[^<]+<[^<>]+>$")
        set(${out} "${address}" PARENT_SCOPE)
    else()
        set(name "$ENV{DEBFULLNAME}")
        string(STRIP "${name}" name)
        if(name STREQUAL "")
            set(name "${MILLET_PROJECT_NAME}")
        endif()
        set(${out} "${name} <${address}>" PARENT_SCOPE)
    endif()
endfunction()
