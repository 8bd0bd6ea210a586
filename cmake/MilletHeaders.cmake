# SPDX-License-Identifier: MIT
# millet_headers(<target> <PUBLIC|PRIVATE> <header or glob>...)
#
# Sources include the project's headers by folder, as "model/board_set.h".
# Rather than every target seeing the whole source tree, each library gets an
# include folder of its own in the build tree that holds only its own headers
# (as symbolic links to the sources), and exports it. A target therefore
# reaches exactly the headers of itself and of the libraries it links; a
# header of a library it does not link is not found. The patterns are paths
# from the project root ("io/*.h", "platform/random_source.h"); globs are
# looked at again at every build, so a new header in a globbed folder is
# picked up without editing this list.
function(millet_headers target scope)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(REMOVE_RECURSE ${root})
    set(all)
    foreach(pattern IN LISTS ARGN)
        file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${pattern})
        if(NOT headers)
            message(FATAL_ERROR "millet_headers(${target}): no header matches ${pattern}")
        endif()
        foreach(header IN LISTS headers)
            file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
            get_filename_component(folder ${root}/${relative} DIRECTORY)
            file(MAKE_DIRECTORY ${folder})
            file(CREATE_LINK ${header} ${root}/${relative} SYMBOLIC)
            list(APPEND all ${relative})
        endforeach()
    endforeach()
    target_include_directories(${target} ${scope} ${root})
    # For the link checks (tests/layout).
    set_property(TARGET ${target} PROPERTY MILLET_HEADERS ${all})
endfunction()
