# The browser build (the `web` preset, Emscripten's toolchain). Its dependencies are Debian source
# packages that scripts/web.sh builds for the browser into one prefix; nothing from the machine's
# /usr/include or /usr/lib may reach it, so only that prefix is searched.
set(QORVA_WEB_PREFIX "$ENV{QORVA_WEB_PREFIX}" CACHE PATH "Where scripts/web.sh installed the browser's dependencies")
if(NOT QORVA_WEB_PREFIX OR NOT EXISTS "${QORVA_WEB_PREFIX}/stamps")
  message(FATAL_ERROR "The web build needs its dependencies: run scripts/web.sh (it builds them into build/webdeps)")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH "${QORVA_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${QORVA_WEB_PREFIX}")
# The header-only libraries, copied alone into a folder of their own.
list(APPEND CMAKE_INCLUDE_PATH "${QORVA_WEB_PREFIX}/private-include")
set(ENV{PKG_CONFIG_LIBDIR} "${QORVA_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# Everything is linked statically, so pkg-config gives the libraries' own dependencies too.
set(PKG_CONFIG_ARGN --static)
# Emscripten's sysroot has an SDL2 package of its own that fetches its port: never that one.
set(SDL2_DIR "${QORVA_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "SDL2 built from Debian's source" FORCE)
# The physics library scripts/web.sh built into the prefix (single-threaded: the page has no workers).
set(QORVA_BULLET_PREFIX "${QORVA_WEB_PREFIX}" CACHE PATH "The browser's physics library" FORCE)
set(nlohmann_json_DIR "${CMAKE_CURRENT_LIST_DIR}/web" CACHE PATH "nlohmann/json from the private include folder")
set(CLI11_DIR "${CMAKE_CURRENT_LIST_DIR}/web" CACHE PATH "CLI11 from the private include folder")

# The game throws and catches (refused files, bad input scripts): catching needs Emscripten's
# exception support, off by default.
# What Emscripten's libc++ 13 lacks of C++20 (<coroutine>, floating-point to_chars/from_chars).
include_directories(BEFORE SYSTEM "${CMAKE_CURRENT_LIST_DIR}/web/include")
add_compile_options(-fexceptions "SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/web/LibcxxCompat.h")
add_link_options(-fexceptions)
