# cmake -DBUILD_DIR=<build tree> -P Uninstall.cmake
# Removes the files that installs from BUILD_DIR wrote, then the folders that
# they created, deepest first and only when empty: folders that were there
# before, and anything else a folder holds, stay. The lists are the ones
# InstallRecord.cmake keeps, with DESTDIR already in the paths.
set(manifest "${BUILD_DIR}/install_files.txt")
set(record "${BUILD_DIR}/install_folders.txt")
if(NOT EXISTS "${manifest}")
    message(STATUS "Nothing to uninstall: no install from ${BUILD_DIR} is recorded")
    return()
endif()

file(STRINGS "${manifest}" files)
list(REMOVE_DUPLICATES files)
foreach(path ${files})
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
        message(STATUS "Removing ${path}")
        file(REMOVE "${path}")
    endif()
endforeach()

if(EXISTS "${record}")
    file(STRINGS "${record}" folders)
    list(REMOVE_DUPLICATES folders)
    # A child's path is longer than its parent's: longest first empties children before parents.
    set(keyed)
    foreach(folder ${folders})
        string(LENGTH "${folder}" length)
        math(EXPR key "100000 - ${length}")
        list(APPEND keyed "${key}|${folder}")
    endforeach()
    list(SORT keyed COMPARE NATURAL)
    foreach(entry ${keyed})
        string(REGEX REPLACE "^[0-9]+\\|" "" folder "${entry}")
        file(GLOB left "${folder}/*" "${folder}/.*")
        if(IS_DIRECTORY "${folder}" AND NOT left)
            message(STATUS "Removing ${folder}/")
            file(REMOVE_RECURSE "${folder}")
        endif()
    endforeach()
endif()
# CMake's own manifest of the same install goes with ours.
file(REMOVE "${manifest}" "${record}" "${BUILD_DIR}/install_manifest.txt")
