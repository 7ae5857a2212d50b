# The page: frutty-duel.js and .wasm beside index.html, and the interface font
# packed as data at the path the game reads it from. The folder
# build-web/page/ is what a static file server serves.
set(FRUTTY_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(frutty-duel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${FRUTTY_PAGE_DIR} SUFFIX .js)
target_link_options(frutty-duel PRIVATE
    # The page starts the game itself once the store is mounted and locked.
    -sMODULARIZE=1 -sEXPORT_NAME=FruttyDuel -sENVIRONMENT=web -sINVOKE_RUN=0
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    -sFORCE_FILESYSTEM=1 -lidbfs.js "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','callMain']"
    --preload-file ${FRUTTY_FONT_PATH}@${FRUTTY_FONT_PATH})
set_property(TARGET frutty-duel APPEND PROPERTY LINK_DEPENDS ${FRUTTY_FONT_PATH})

# The page and its script (the icon is inline in the page), copied whenever they change.
set(page_files)
foreach(file index.html frutty-page.js)
    add_custom_command(OUTPUT ${FRUTTY_PAGE_DIR}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${file} ${FRUTTY_PAGE_DIR}/${file}
        DEPENDS ${CMAKE_SOURCE_DIR}/web/${file} VERBATIM)
    list(APPEND page_files ${FRUTTY_PAGE_DIR}/${file})
endforeach()
add_custom_target(frutty-page ALL DEPENDS ${page_files})
add_dependencies(frutty-duel frutty-page)
