# cmake -DOUTPUT_DIR=… -DTEMPLATE=sw.js.in -DFILES=a,b -P make_sw.cmake
# Writes OUTPUT_DIR/sw.js caching FILES, named after a hash of their contents (and nothing
# else: a rebuild of the same sources writes the same sw.js, and the browser keeps its
# cache): any change to the page, the game or its data gives the service worker a new cache.
# The hash is the first 16 hex digits of the SHA-256 of the lines "FILE SHA256-OF-FILE\n".
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(quoted "")
foreach(file ${FILES})
  if(NOT EXISTS ${OUTPUT_DIR}/${file})
    message(FATAL_ERROR "page: ${OUTPUT_DIR}/${file} is missing; build the game first")
  endif()
  file(SHA256 ${OUTPUT_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(quoted)
    string(APPEND quoted ", ")
  endif()
  string(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 build_hash "${hashes}")
string(SUBSTRING ${build_hash} 0 16 NUMHOP_BUILD_HASH)
set(NUMHOP_CACHED_FILES ${quoted})
configure_file(${TEMPLATE} ${OUTPUT_DIR}/sw.js @ONLY)
