# cmake -DBUILD_DIR=<build tree> -P Uninstall.cmake
# Removes the files that the last install from BUILD_DIR wrote (its
# install_manifest.txt, with DESTDIR already in the paths), then the folders
# that installs created, deepest first and only when empty: folders that were
# there before, and anything else a folder holds, stay.
set(manifest "${BUILD_DIR}/install_manifest.txt")
set(record "${BUILD_DIR}/install_folders.txt")
if(NOT EXISTS "${manifest}")
    message(STATUS "Nothing to uninstall: no install from ${BUILD_DIR} is recorded")
    return()
endif()

file(STRINGS "${manifest}" files)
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
file(REMOVE "${manifest}" "${record}")
