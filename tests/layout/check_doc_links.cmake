# SPDX-License-Identifier: MIT
# Checks that every link of the project's pages to a file of its own, or to a
# heading of the same page, leads somewhere: README.md, bench/README.md and
# the pages in docs/, whose text moves between them.
#
#   cmake -DROOT=<source dir> -P check_doc_links.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB pages ${ROOT}/README.md ${ROOT}/bench/README.md ${ROOT}/docs/*.md)
set(faults 0)
set(links 0)
foreach(page IN LISTS pages)
    file(READ ${page} text)
    get_filename_component(folder ${page} DIRECTORY)
    file(RELATIVE_PATH shown ${ROOT} ${page})
    # The headings' anchors as the page's viewer makes them: lower case,
    # punctuation dropped, spaces as hyphens.
    set(anchors)
    string(REGEX MATCHALL "(^|\n)#+ [^\n]*" headings "${text}")
    foreach(heading IN LISTS headings)
        string(REGEX REPLACE "^\n?#+ " "" anchor "${heading}")
        string(TOLOWER "${anchor}" anchor)
        string(REGEX REPLACE "[^a-z0-9 _-]" "" anchor "${anchor}")
        string(REPLACE " " "-" anchor "${anchor}")
        list(APPEND anchors "${anchor}")
    endforeach()
    # A bracket would split CMake's lists wrongly: each link's "](" becomes
    # a marker first.
    string(REPLACE "](" "<link>(" marked "${text}")
    string(REGEX MATCHALL "<link>\\([^) ]+\\)" found "${marked}")
    foreach(link IN LISTS found)
        string(REGEX REPLACE "^<link>\\((.*)\\)$" "\\1" target "${link}")
        if(target MATCHES "^[a-z]+:")
            continue()  # a page elsewhere
        endif()
        math(EXPR links "${links} + 1")
        if(target MATCHES "^#(.*)$")
            if(NOT CMAKE_MATCH_1 IN_LIST anchors)
                message(SEND_ERROR "${shown}: no heading for the link ${target}")
                math(EXPR faults "${faults} + 1")
            endif()
            continue()
        endif()
        string(REGEX REPLACE "#.*$" "" path "${target}")
        if(NOT EXISTS "${folder}/${path}")
            message(SEND_ERROR "${shown}: the link ${target} leads to no file")
            math(EXPR faults "${faults} + 1")
        endif()
    endforeach()
endforeach()
if(faults EQUAL 0)
    message(STATUS "${links} links of the project's pages lead somewhere")
endif()
