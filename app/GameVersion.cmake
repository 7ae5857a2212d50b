# Writes the source of GameVersion() at every build, touching it only when the
# version changed, so a new commit rebuilds one file.
# Usage: cmake -DSOURCE_DIR=... -DVERSION=1.0.0 -DOUTPUT=GameVersion.cpp -P GameVersion.cmake
set(version "${VERSION}")
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
    OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed EQUAL 0 AND commit)
    string(APPEND version "+${commit}")
    execute_process(COMMAND git -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
        OUTPUT_VARIABLE changes ERROR_QUIET)
    if(changes)
        string(APPEND version "-dirty")
    endif()
endif()
file(WRITE "${OUTPUT}.new" "#include \"app/GameVersion.h\"\n\nconst char* GameVersion() {\n    return \"${version}\";\n}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.new" "${OUTPUT}")
file(REMOVE "${OUTPUT}.new")
