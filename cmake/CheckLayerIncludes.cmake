# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a file of a layer includes a folder its library does not link:
# the linker sees calls, this sees what a header alone brings in (types,
# inline functions, templates).
#   cmake -DSOURCE_DIR=src "-DLAYERS=project:project,system;..." -P CheckLayerIncludes.cmake
# Each entry of LAYERS is a folder, a colon and the folders it may include.
cmake_minimum_required(VERSION 3.25)
set(breaches 0)
foreach(entry IN LISTS LAYERS)
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 layer)
    list(GET parts 1 allowed)
    string(REPLACE "," ";" allowed "${allowed}")
    file(GLOB files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^#include \"[A-Za-z_]+/")
        foreach(include IN LISTS includes)
            string(REGEX REPLACE "^#include \"([A-Za-z_]+)/.*" "\\1" folder "${include}")
            if(NOT folder IN_LIST allowed)
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                message("${shown}: ${include}, but quarnel_${layer} does not link quarnel_${folder}")
                math(EXPR breaches "${breaches} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()
if(breaches GREATER 0)
    message(FATAL_ERROR "${breaches} includes reach a layer the library does not link")
endif()
