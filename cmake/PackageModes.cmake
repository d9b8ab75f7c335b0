# SPDX-License-Identifier: GPL-3.0-or-later
# Run by CPack between installing into its staging folder and making the
# package. The install rules give the files their modes, 0644 and 0755 for
# programs, but the folders they make take the build's umask, even with
# CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS: under umask 077 the package
# would install /usr as drwx------. Every folder gets 0755 here instead.
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS staged)
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
             GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
