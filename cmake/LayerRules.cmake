# Which folder of a layered tree may include which. Each folder's target may include headers of its
# own folder and of the folders of the targets it links (directly or through them); any other
# include of the tree is a violation. Usable in script mode too (the rule's own test).

# ts_layer_violations(<out> ROOT <dir> FOLDER <folder> ALLOWED <folders...> FILES <files...>)
# Sets <out> to one line "<file>: <include>" per include of ROOT's folders that FOLDER may not use.
# An include names a folder of the tree when its first part is a folder under ROOT.
function(ts_layer_violations out)
    cmake_parse_arguments(ARG "" "ROOT;FOLDER" "ALLOWED;FILES" ${ARGN})
    set(allowed ${ARG_FOLDER} ${ARG_ALLOWED})
    set(found "")
    foreach(file IN LISTS ARG_FILES)
        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+/[^\"/]+\"")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE ".*\"([^\"]+)/[^\"/]+\".*" "\\1" folder "${line}")
            string(REGEX REPLACE "/.*" "" top "${folder}")
            if(NOT IS_DIRECTORY "${ARG_ROOT}/${top}")
                continue()
            endif()
            if(NOT folder IN_LIST allowed)
                string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" header "${line}")
                list(APPEND found "${file}: ${header}")
            endif()
        endforeach()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The folders of the layer targets that `target` links, directly or through them.
function(ts_layer_linked_folders out target)
    set(folders "")
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
        if(TARGET ${link})
            get_target_property(folder ${link} TS_LAYER_FOLDER)
            if(folder)
                ts_layer_linked_folders(below ${link})
                list(APPEND folders ${folder} ${below})
            endif()
        endif()
    endforeach()
    list(REMOVE_DUPLICATES folders)
    set(${out} "${folders}" PARENT_SCOPE)
endfunction()

# ts_layer(<target> <folder>): marks `target` as the layer of `folder` (relative to the tree's root).
function(ts_layer target folder)
    set_target_properties(${target} PROPERTIES TS_LAYER_FOLDER ${folder})
    set_property(GLOBAL APPEND PROPERTY TS_LAYERS ${target})
endfunction()

# Adds the build step that fails when a layer's file includes a header of a folder it does not
# link: `layers_checked` runs again whenever one of the layers' files changes.
function(ts_check_layers root)
    get_property(layers GLOBAL PROPERTY TS_LAYERS)
    set(rules "set(TS_LAYER_ROOT \"${root}\")\n")
    set(all_files "")
    foreach(target IN LISTS layers)
        get_target_property(folder ${target} TS_LAYER_FOLDER)
        ts_layer_linked_folders(allowed ${target})
        file(GLOB files CONFIGURE_DEPENDS "${root}/${folder}/*.cpp" "${root}/${folder}/*.h")
        list(APPEND all_files ${files})
        string(APPEND rules "list(APPEND TS_LAYER_FOLDERS \"${folder}\")\n"
                            "set(\"TS_LAYER_ALLOWED_${folder}\" \"${allowed}\")\n"
                            "set(\"TS_LAYER_FILES_${folder}\" \"${files}\")\n")
    endforeach()
    set(rules_file "${CMAKE_CURRENT_BINARY_DIR}/layer-rules.cmake")
    file(WRITE "${rules_file}" "${rules}")
    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/layers-checked.stamp")
    add_custom_command(OUTPUT "${stamp}"
        COMMAND ${CMAKE_COMMAND} -DRULES=${rules_file} -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
        COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
        DEPENDS ${all_files} "${rules_file}" ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake
                ${PROJECT_SOURCE_DIR}/cmake/LayerRules.cmake
        COMMENT "Checking the includes of the data layer's folders"
        VERBATIM)
    add_custom_target(layers_checked ALL DEPENDS "${stamp}")
endfunction()
