# The browser build, configured with emcmake (docs/web.md): the same sources of engine/, game/,
# platform/ and app/ for WebAssembly and WebGL 2, with the libraries of the prefix
# NUMHOP_WEB_DEPS that scripts/web/build_libs.sh builds from Debian's sources. The player's
# program is build-web/web/numhop.js, .wasm and .data (the fonts), the page's test build the
# same in build-web/web-test; the page that loads them is app/web's.

set(NUMHOP_WEB_DEPS "" CACHE PATH "The prefix of the libraries built for the browser")
set(NUMHOP_WEB_FONTS "${CMAKE_BINARY_DIR}/web-fonts" CACHE PATH
    "The folder of font files the program finds in /fonts")
if(NOT NUMHOP_WEB_DEPS OR NOT EXISTS "${NUMHOP_WEB_DEPS}/lib/pkgconfig")
  message(FATAL_ERROR "NUMHOP_WEB_DEPS must name the prefix scripts/web/build_libs.sh built "
                      "(it has lib/pkgconfig); got '${NUMHOP_WEB_DEPS}'")
endif()

# The prefix alone, never the machine's own libraries. Its paths must lie within a root
# path, or emscripten's toolchain looks for them under its own sysroot only.
set(ENV{PKG_CONFIG_LIBDIR} "${NUMHOP_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${NUMHOP_WEB_DEPS}")
list(APPEND CMAKE_PREFIX_PATH "${NUMHOP_WEB_DEPS}")

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# GLU's tessellator alone (Debian's libglu, src/libtess): the digits' faces are tessellated
# with it as on the desktop; emscripten has GLU's header but not the tessellator.
pkg_check_modules(GLU IMPORTED_TARGET glu)
if(NOT GLU_FOUND)
  message(FATAL_ERROR "${NUMHOP_WEB_DEPS} has no GLU tessellator (lib/pkgconfig/glu.pc): the "
                      "digits are tessellated with it; build Debian's libglu (its src/libtess) "
                      "into the prefix with scripts/web/build_libs.sh")
endif()
# WebGL comes with emscripten's GL library, OpenAL with its own (-lopenal, below); fonts
# come from files in /fonts rather than fontconfig, and there is no X11 nor epoxy.
set(NUMHOP_BACKEND_LIBRARIES
  PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SQLITE3 PkgConfig::SDL2_TTF
  PkgConfig::HARFBUZZ PkgConfig::FRIBIDI PkgConfig::FREETYPE PkgConfig::BULLET PkgConfig::PNG
  PkgConfig::GLU)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 2.1 CONFIG REQUIRED)

# libc++ 13 keeps the coroutine types in std::experimental: a <coroutine> of our own
# brings them into std for the engine's routines.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web_include")
# clang 14 warns that it will stop finding them there in LLVM 15; emscripten 3.1.6 is 14.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# EM_ASM's JavaScript names its arguments $0, $1 …
add_compile_options(-Wno-dollar-in-identifier-extension)
# Emscripten leaves exceptions out by default, and a throw then aborts the page. Only the
# command line's reader catches one (CLI11 reports a bad argument by throwing), so only it
# is compiled to, and only the programs with a command line link with them (the page's
# test build and the unit tests, whose GoogleTest throws): code built with exceptions
# restores the stack as the page's frame loop takes over from main, which would free what
# the loop's frames hold of main's.
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/options.cpp PROPERTIES COMPILE_OPTIONS -fexceptions)
set(NUMHOP_WEB_EXCEPTIONS -fexceptions)

# A release build compiles and links at -O2 rather than CMake's -O3: its frames cost the same,
# and the program is 70 KB smaller. -Os or -Oz would save 30 to 40 KB more of brotli, but
# emcc's size levels stop inlining (-fno-inline-functions), and then a frame, which walks the
# scene with glm's small functions, costs a fifth more; clang 14 cannot lower a coroutine for
# WebAssembly under them either, without the tail-call feature that not every phone has.
add_compile_options($<$<CONFIG:Release>:-O2>)
add_link_options($<$<CONFIG:Release>:-O2>)

# emcc's JavaScript optimiser, run by the optimised links, needs Debian's node modules.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# One thread (no -pthread): what the desktop does on a thread of its own is done inline
# (app/*_web.cpp). The program and the tests share the mend of the file system.
set(NUMHOP_WEB_FS_PRE_JS "${CMAKE_SOURCE_DIR}/engine/backends/browser_fs_pre.js")
set(NUMHOP_WEB_LINK_OPTIONS
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The game draws with WebGL 2's core alone: turning every extension on as the context
  # is made would only cost its first frame.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sALLOW_MEMORY_GROWTH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js -lopenal
  "SHELL:--pre-js ${NUMHOP_WEB_FS_PRE_JS}")

# What both programs give the page's script (docs/web.md); the test build adds the report.
set(NUMHOP_WEB_EXPORTS _main _numhop_save_now _numhop_wake _numhop_press_back
    _numhop_loading_progress _numhop_stop_frames)

# A program of the page: numhop.js (never .html, whose minifier fails here), numhop.wasm,
# and numhop.data with the fonts, in OUTPUT_DIR beside the page (app/web/web_page.cmake).
# TESTS: the page's test build, which exports the report and links with exceptions.
#
#   numhop_make_web_program(TARGET OUTPUT_DIR [TESTS])
function(numhop_make_web_program target output_dir)
  cmake_parse_arguments(PROGRAM "TESTS" "" "" ${ARGN})
  set(preJs "${CMAKE_SOURCE_DIR}/engine/backends/browser_page_pre.js")
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME numhop
    RUNTIME_OUTPUT_DIRECTORY "${output_dir}"
    SUFFIX ".js"
    LINK_DEPENDS "${preJs};${NUMHOP_WEB_FS_PRE_JS}")
  set(exports ${NUMHOP_WEB_EXPORTS})
  if(PROGRAM_TESTS)
    list(APPEND exports _numhop_report_json)
    target_link_options(${target} PRIVATE ${NUMHOP_WEB_EXCEPTIONS})
  endif()
  list(JOIN exports "," exports)
  file(MAKE_DIRECTORY "${NUMHOP_WEB_FONTS}")
  target_link_options(${target} PRIVATE ${NUMHOP_WEB_LINK_OPTIONS}
    "SHELL:--pre-js ${preJs}"
    "SHELL:--preload-file ${NUMHOP_WEB_FONTS}@/fonts"
    # The CJK faces are the page's to fetch, the player's alone (app/web/web_page.cmake).
    "SHELL:--exclude-file *CJK*"
    "-sEXPORTED_FUNCTIONS=${exports}"
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS"
    # A page alone runs it: none of the code that would run it under node or in a worker.
    -sENVIRONMENT=web
    -sEXIT_RUNTIME=0)
  # The same sources link to the same numhop.js (app/web/steady_package_id.cmake).
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DJS=$<TARGET_FILE:${target}>
            -DDATA=$<TARGET_FILE_DIR:${target}>/numhop.data
            -P ${CMAKE_SOURCE_DIR}/app/web/steady_package_id.cmake
    VERBATIM)
  # The fonts are cut before the link packs them, and a changed font packs again.
  add_dependencies(${target} numhop_web_fonts)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${NUMHOP_WEB_FONT_OUTPUTS})
  numhop_add_web_page(${output_dir} GAME_TARGET ${target} PAGE_TARGET ${target}_web_page)
endfunction()
