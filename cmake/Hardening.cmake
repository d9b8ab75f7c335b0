# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's hardening flags for every build, the package's and a developer's:
# fortified functions, stack protector, format checks, read-only relocations
# bound at start. Executables are position-independent by the compiler's default.
option(QUARNEL_HARDENING "Compile and link with the hardening flags of dpkg-buildflags" ON)
find_program(QUARNEL_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT QUARNEL_HARDENING)
    return()
endif()
if(NOT QUARNEL_DPKG_BUILDFLAGS)
    message(STATUS "No dpkg-buildflags: built without the hardening flags")
    return()
endif()

# The build type keeps choosing optimisation and debugging information, and
# the file names in the binaries stay as they are.
function(quarnel_hardening_flags kind result)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                ${QUARNEL_DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?|f(file|debug|macro)-prefix-map=.*)$")
    set(${result} ${flags} PARENT_SCOPE)
endfunction()

quarnel_hardening_flags(CXXFLAGS quarnel_cxxflags)
quarnel_hardening_flags(CPPFLAGS quarnel_cppflags)
quarnel_hardening_flags(LDFLAGS quarnel_ldflags)
add_compile_options(${quarnel_cxxflags})
# Fortified functions need the optimiser; a Debug build would warn in every file.
foreach(flag IN LISTS quarnel_cppflags)
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
endforeach()
add_link_options(${quarnel_ldflags})
string(JOIN " " quarnel_shown ${quarnel_cxxflags} ${quarnel_cppflags} ${quarnel_ldflags})
message(STATUS "Hardening flags: ${quarnel_shown}")
