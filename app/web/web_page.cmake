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
  add_custom_command(OUTPUT ${output_dir}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -E copy ${source}/manifest.webmanifest ${output_dir}/manifest.webmanifest
    DEPENDS ${source}/manifest.webmanifest)
  list(APPEND outputs ${output_dir}/manifest.webmanifest)
  # The CJK faces are left out of numhop.data: the page fetches the one of the player's
  # language, if any (cmake/web.cmake).
  set(faces)
  set(face_paths)
  foreach(font ${NUMHOP_WEB_FONT_FILES})
    if(font MATCHES "CJK")
      add_custom_command(OUTPUT ${output_dir}/fonts/${font}
        COMMAND ${CMAKE_COMMAND} -E copy ${NUMHOP_WEB_FONTS}/${font} ${output_dir}/fonts/${font}
        DEPENDS ${NUMHOP_WEB_FONTS}/${font} numhop_web_fonts)
      list(APPEND faces fonts/${font})
      list(APPEND face_paths ${output_dir}/fonts/${font})
    endif()
  endforeach()
  # The page, with the sizes of the files its loading bar counts.
  set(counted numhop.wasm numhop.data numhop.js ${faces})
  string(REPLACE ";" "," counted_list "${counted}")
  add_custom_command(OUTPUT ${output_dir}/index.html
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source}/index.html -DOUTPUT_DIR=${output_dir}
            -DFILES=${counted_list} -P ${source}/make_page.cmake
    DEPENDS ${source}/index.html ${source}/make_page.cmake $<TARGET_FILE:${PAGE_GAME_TARGET}>
            ${face_paths}
    VERBATIM)
  list(APPEND outputs ${output_dir}/index.html ${face_paths})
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

  # What the installed app needs offline; sw.js itself the browser keeps on its own. Of the
  # faces, it keeps the one the page fetched. The PNG icons are the launcher's, which keeps
  # its own copies: the page never loads them, and caching them would download them.
  set(cached index.html manifest.webmanifest icon.svg numhop.js numhop.wasm numhop.data)
  string(REPLACE ";" "," cached_list "${cached}")
  string(REPLACE ";" "," faces_list "${faces}")
  # numhop.js is linked with the .wasm and the .data, so it changes whenever they do.
  add_custom_command(OUTPUT ${output_dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -DOUTPUT_DIR=${output_dir} -DTEMPLATE=${source}/sw.js.in
            -DFILES=${cached_list} -DOPTIONAL_FILES=${faces_list} -P ${source}/make_sw.cmake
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
  foreach(file index.html manifest.webmanifest icon.svg sw.js numhop.js numhop.wasm numhop.data
          ${faces})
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
