# The browser build's page: index.html, the manifest, the icons (rasterised from the game's
# drawing with rsvg-convert, a maskable one among them), the install dialog's screenshots
# (docs/screenshots) and the service worker, beside the game's numhop.js, .wasm and
# .data in OUTPUT_DIR.
#
#   numhop_add_web_page(OUTPUT_DIR [GAME_TARGET numhop] [PAGE_TARGET numhop_web_page])
#
# Target PAGE_TARGET (built with ALL, after GAME_TARGET): copies the page files, writes
# sw.js, whose cache is named after a hash of every file it keeps, and beside every file but
# the PNGs (compressed already) writes FILE.br (brotli) and FILE.gz (gzip -9) for the server
# to send as they are (scripts/web/serve.py, docs/web.md).

set(NUMHOP_WEB_PAGE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(numhop_add_web_page output_dir)
  cmake_parse_arguments(PAGE "" "GAME_TARGET;PAGE_TARGET" "" ${ARGN})
  if(NOT PAGE_GAME_TARGET)
    set(PAGE_GAME_TARGET numhop)
  endif()
  if(NOT PAGE_PAGE_TARGET)
    set(PAGE_PAGE_TARGET numhop_web_page)
  endif()
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(BROTLI brotli REQUIRED)
  find_program(GZIP gzip REQUIRED)
  set(source ${NUMHOP_WEB_PAGE_DIR})
  set(icon ${CMAKE_SOURCE_DIR}/game/assets/art/numhop.svg)

  set(outputs)
  foreach(file index.html manifest.webmanifest)
    add_custom_command(OUTPUT ${output_dir}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${source}/${file} ${output_dir}/${file}
      DEPENDS ${source}/${file})
    list(APPEND outputs ${output_dir}/${file})
  endforeach()
  add_custom_command(OUTPUT ${output_dir}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E copy ${icon} ${output_dir}/icon.svg
    DEPENDS ${icon})
  list(APPEND outputs ${output_dir}/icon.svg)
  foreach(size 192 512)
    add_custom_command(OUTPUT ${output_dir}/icon-${size}.png
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${output_dir}/icon-${size}.png ${icon}
      DEPENDS ${icon}
      COMMENT "Rasterising the page's icon at ${size} x ${size}")
    list(APPEND outputs ${output_dir}/icon-${size}.png)
  endforeach()
  # The maskable icon: the drawing inside the launchers' safe circle, on the page's background.
  set(maskable ${CMAKE_CURRENT_BINARY_DIR}/${PAGE_PAGE_TARGET}/icon-maskable.svg)
  add_custom_command(OUTPUT ${maskable}
    COMMAND ${CMAKE_COMMAND} -DDRAWING=${icon} -DOUTPUT=${maskable}
            -P ${source}/make_maskable_icon.cmake
    DEPENDS ${icon} ${source}/make_maskable_icon.cmake)
  foreach(size 192 512)
    add_custom_command(OUTPUT ${output_dir}/icon-maskable-${size}.png
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${output_dir}/icon-maskable-${size}.png
              ${maskable}
      DEPENDS ${maskable}
      COMMENT "Rasterising the page's maskable icon at ${size} x ${size}")
    list(APPEND outputs ${output_dir}/icon-maskable-${size}.png)
  endforeach()
  # Shown by the install dialog alone, so the worker does not keep them.
  foreach(shot 03-mid-level 05-leaderboard 08-upgrades)
    set(shot_source ${CMAKE_SOURCE_DIR}/docs/screenshots/${shot}.png)
    add_custom_command(OUTPUT ${output_dir}/screenshot-${shot}.png
      COMMAND ${CMAKE_COMMAND} -E copy ${shot_source} ${output_dir}/screenshot-${shot}.png
      DEPENDS ${shot_source})
    list(APPEND outputs ${output_dir}/screenshot-${shot}.png)
  endforeach()

  # What the installed app needs offline; sw.js itself the browser keeps on its own.
  set(cached index.html manifest.webmanifest icon.svg icon-192.png icon-512.png
      icon-maskable-192.png icon-maskable-512.png numhop.js numhop.wasm numhop.data)
  string(REPLACE ";" "," cached_list "${cached}")
  # numhop.js is linked with the .wasm and the .data, so it changes whenever they do.
  add_custom_command(OUTPUT ${output_dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -DOUTPUT_DIR=${output_dir} -DTEMPLATE=${source}/sw.js.in
            -DFILES=${cached_list} -P ${source}/make_sw.cmake
    DEPENDS ${outputs} ${source}/sw.js.in ${source}/make_sw.cmake
            $<TARGET_FILE:${PAGE_GAME_TARGET}>
    COMMENT "Writing the service worker for this build"
    VERBATIM)

  # Each file compressed once at build time, at the highest levels, rather than by the server
  # at every answer. brotli's window of 16 MB (-w 24, the most a browser takes) reaches back
  # across the whole .wasm; gzip -n leaves out the name and time, so the same file gives the
  # same bytes; brotli -n gives the copy its own time, not its file's (the server takes a copy
  # older than its file for a stale one).
  set(compressed)
  foreach(file index.html manifest.webmanifest icon.svg sw.js numhop.js numhop.wasm numhop.data)
    set(path ${output_dir}/${file})
    if(file MATCHES "^numhop\\.")
      set(source_file $<TARGET_FILE:${PAGE_GAME_TARGET}>)
    else()
      set(source_file ${path})
    endif()
    add_custom_command(OUTPUT ${path}.br ${path}.gz
      COMMAND ${BROTLI} -f -n -q 11 -w 24 -o ${path}.br ${path}
      COMMAND ${GZIP} -9 -n -k -f ${path}
      DEPENDS ${source_file}
      COMMENT "Compressing ${file}"
      VERBATIM)
    list(APPEND compressed ${path}.br ${path}.gz)
  endforeach()
  add_custom_target(${PAGE_PAGE_TARGET} ALL DEPENDS ${outputs} ${output_dir}/sw.js ${compressed})
  add_dependencies(${PAGE_PAGE_TARGET} ${PAGE_GAME_TARGET})
endfunction()
