cmake_minimum_required(VERSION 3.25)
# Run by the build (cmake -DRULES=<file> -P CheckLayers.cmake): fails when a layer's file includes a
# header of a folder that the layer does not link. RULES is written by ts_check_layers().
include(${CMAKE_CURRENT_LIST_DIR}/LayerRules.cmake)
include(${RULES})

set(report "")
foreach(folder IN LISTS TS_LAYER_FOLDERS)
    set(allowed "${TS_LAYER_ALLOWED_${folder}}")
    ts_layer_violations(found ROOT ${TS_LAYER_ROOT} FOLDER ${folder} ALLOWED ${allowed}
                        FILES ${TS_LAYER_FILES_${folder}})
    if(NOT allowed)
        set(allowed "no other folder")
    endif()
    foreach(line IN LISTS found)
        file(RELATIVE_PATH line "${TS_LAYER_ROOT}" "${line}")
        string(APPEND report "\n  ${line} (${folder} links ${allowed})")
    endforeach()
endforeach()
if(report)
    message(FATAL_ERROR "A folder includes headers of a folder it does not link:${report}")
endif()
