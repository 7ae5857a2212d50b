# Runs at the start of an install: appends to FRUTTY_FOLDER_RECORD every folder
# of FRUTTY_INSTALL_FOLDERS (relative to the prefix, with their parents) that
# does not exist yet, i.e. the folders this install is about to create.
set(prefix "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(created)
foreach(folder ${FRUTTY_INSTALL_FOLDERS})
    set(path "${prefix}/${folder}")
    while(NOT EXISTS "${path}")
        list(APPEND created "${path}")
        get_filename_component(path "${path}" DIRECTORY)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES created)
foreach(path ${created})
    file(APPEND "${FRUTTY_FOLDER_RECORD}" "${path}\n")
endforeach()
