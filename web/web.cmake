# The libraries of the web build: static archives built from Debian's sources into one prefix
# (tools/web/build_libraries), under the names the desktop build's find_package calls give.
if(DEFINED ENV{SWAMPJAW_WEB_CACHE})
  set(web_cache "$ENV{SWAMPJAW_WEB_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(web_cache "$ENV{XDG_CACHE_HOME}/swampjaw-web")
else()
  set(web_cache "$ENV{HOME}/.cache/swampjaw-web")
endif()
set(SWAMPJAW_WEB_CACHE "${web_cache}" CACHE PATH "The web build's cache: libraries and node modules (tools/web/setup)")
set(SWAMPJAW_WEB_LIBS "${SWAMPJAW_WEB_CACHE}/libs")
if(NOT EXISTS "${SWAMPJAW_WEB_LIBS}/.built")
  message(FATAL_ERROR "No web libraries in ${SWAMPJAW_WEB_LIBS}: tools/web/setup builds them")
endif()
set(web_include "${SWAMPJAW_WEB_LIBS}/include")

function(sj_web_library target)
  cmake_parse_arguments(L "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib ${L_LIBS})
    list(APPEND files "${SWAMPJAW_WEB_LIBS}/lib/lib${lib}.a")
  endforeach()
  target_link_libraries(${target} INTERFACE ${files} ${L_OPTIONS})
  target_include_directories(${target} SYSTEM INTERFACE ${web_include} ${L_INCLUDES})
endfunction()

sj_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES ${web_include}/SDL2)
sj_web_library(SDL2_mixer::SDL2_mixer LIBS SDL2_mixer INCLUDES ${web_include}/SDL2)
sj_web_library(SQLite::SQLite3 LIBS sqlite3)
sj_web_library(bullet LIBS BulletDynamics BulletCollision LinearMath INCLUDES ${web_include}/bullet)
sj_web_library(recast LIBS DetourCrowd Detour Recast INCLUDES ${web_include}/recastnavigation)
# Header-only libraries: the machine's own copies, the same the desktop build uses.
sj_web_library(nlohmann_json::nlohmann_json INCLUDES ${web_include}/header-only)
sj_web_library(glm::glm INCLUDES ${web_include}/header-only)
# stb's implementations, which the desktop finds compiled in Debian's libstb.
add_library(web_stb STATIC ${PROJECT_SOURCE_DIR}/web/stb.cpp)
target_include_directories(web_stb SYSTEM PUBLIC ${web_include}/header-only/stb)
add_library(PkgConfig::STB ALIAS web_stb)
# WebGL2 through emscripten's GLES3 headers, the font packed with the page: nothing to link.
sj_web_library(PkgConfig::EPOXY)
sj_web_library(Fontconfig::Fontconfig)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

set(BULLET_LIBRARIES bullet)
set(BULLET_INCLUDE_DIRS "")
set(RECAST_INCLUDE_DIR "")
set(RECAST_LIB recast)
set(DETOUR_LIB "")
set(DETOUR_CROWD_LIB "")

# What emscripten 3.1.6's C++ library lacks comes from web/std, searched before it.
include_directories(BEFORE ${PROJECT_SOURCE_DIR}/web/std)
# The engine throws and catches (a missing reference is logged and survived).
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8MB)
# wasm-ld takes whole archives as GNU ld does; CMake's emscripten platform does not say so.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
  set(CMAKE_${lang}_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
endforeach()
