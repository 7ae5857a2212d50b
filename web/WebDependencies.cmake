# The browser build's libraries: those tools/setup-web-deps built with
# emscripten into its cache folder, emscripten's own OpenAL and WebGL2, and
# Debian's header-only libraries linked into that folder. Defines the same
# targets as the desktop's package lookups, plus FRUTTY_PLATFORM_LIBS and
# STB_INCLUDE_DIR.
if(DEFINED ENV{FRUTTY_WEB_DEPS})
    set(FRUTTY_WEB_DEPS $ENV{FRUTTY_WEB_DEPS})
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(FRUTTY_WEB_DEPS $ENV{XDG_CACHE_HOME}/frutty-duel/web-deps)
else()
    set(FRUTTY_WEB_DEPS $ENV{HOME}/.cache/frutty-duel/web-deps)
endif()
set(FRUTTY_WEB_DEPS ${FRUTTY_WEB_DEPS} CACHE PATH "Where tools/setup-web-deps put the browser's libraries")
if(NOT EXISTS ${FRUTTY_WEB_DEPS}/VERSIONS)
    message(FATAL_ERROR "No browser libraries in ${FRUTTY_WEB_DEPS}: run tools/setup-web-deps first")
endif()

function(frutty_web_library target include)
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${include}")
    set(paths)
    foreach(lib ${ARGN})
        list(APPEND paths ${FRUTTY_WEB_DEPS}/lib/lib${lib}.a)
    endforeach()
    set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${paths}")
endfunction()

set(WEB_INCLUDE ${FRUTTY_WEB_DEPS}/include)
frutty_web_library(PkgConfig::SDL2 ${WEB_INCLUDE} SDL2)
frutty_web_library(PkgConfig::BULLET ${WEB_INCLUDE}/bullet BulletDynamics BulletCollision LinearMath)
frutty_web_library(PkgConfig::SQLITE ${WEB_INCLUDE} sqlite3)
frutty_web_library(PkgConfig::FRIBIDI ${WEB_INCLUDE}/fribidi fribidi)
frutty_web_library(PkgConfig::HARFBUZZ ${WEB_INCLUDE}/harfbuzz harfbuzz)
frutty_web_library(ZLIB::ZLIB ${WEB_INCLUDE} z)

set(HEADER_ONLY ${FRUTTY_WEB_DEPS}/header-only)
frutty_web_library(glm::glm ${HEADER_ONLY})
frutty_web_library(nlohmann_json::nlohmann_json ${HEADER_ONLY})
frutty_web_library(CLI11::CLI11 ${HEADER_ONLY})
set(STB_INCLUDE_DIR ${HEADER_ONLY}/stb)

# The browser's OpenAL plays over Web Audio; WebGL2 is the GL ES 3.0 context.
add_library(frutty_web_platform INTERFACE)
target_link_options(frutty_web_platform INTERFACE -lopenal -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
set(FRUTTY_PLATFORM_LIBS frutty_web_platform)

# The game catches what a damaged stored value throws while it is parsed;
# emscripten compiles throws as aborts unless asked to catch them.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
