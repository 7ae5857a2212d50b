# Runs inside an install, first with FRUTTY_RECORD_STEP "folders", last with
# "files", and appends to two lists in the build tree what uninstall must remove:
#   install_folders.txt  the folders of FRUTTY_INSTALL_FOLDERS (relative to the
#                        prefix unless absolute, with their parents) that did not exist yet, i.e.
#                        the ones this install creates;
#   install_files.txt    every file it wrote.
# Both hold full paths with DESTDIR in front: CMake's own install_manifest.txt
# leaves DESTDIR out, so it would point a packager's uninstall at the real system.
set(destdir "$ENV{DESTDIR}")
if(FRUTTY_RECORD_STEP STREQUAL "folders")
    set(created)
    foreach(folder ${FRUTTY_INSTALL_FOLDERS})
        if(IS_ABSOLUTE "${folder}")
            set(path "${destdir}${folder}")
        else()
            set(path "${destdir}${CMAKE_INSTALL_PREFIX}/${folder}")
        endif()
        while(NOT EXISTS "${path}")
            list(APPEND created "${path}")
            get_filename_component(path "${path}" DIRECTORY)
        endwhile()
    endforeach()
    list(REMOVE_DUPLICATES created)
    foreach(path ${created})
        file(APPEND "${FRUTTY_RECORD_DIR}/install_folders.txt" "${path}\n")
    endforeach()
else()
    foreach(path ${CMAKE_INSTALL_MANIFEST_FILES})
        file(APPEND "${FRUTTY_RECORD_DIR}/install_files.txt" "${destdir}${path}\n")
    endforeach()
endif()
