# cmake -DOUTPUT_DIR=… -DTEMPLATE=sw.js.in -DFILES=a,b [-DOPTIONAL_FILES=c,d] -P make_sw.cmake
# Writes OUTPUT_DIR/sw.js caching FILES, and of OPTIONAL_FILES those the page fetched, named
# after a hash of their contents (and nothing else: a rebuild of the same sources writes the
# same sw.js, and the browser keeps its cache): any change to the page, the game or its data
# gives the service worker a new cache. The hash is the first 16 hex digits of the SHA-256
# of the lines "FILE SHA256-OF-FILE\n", FILES then OPTIONAL_FILES.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" FILES "${FILES}")
string(REPLACE "," ";" OPTIONAL_FILES "${OPTIONAL_FILES}")
set(hashes "")
set(quoted "")
set(quoted_optional "")
foreach(file ${FILES} ${OPTIONAL_FILES})
  if(NOT EXISTS ${OUTPUT_DIR}/${file})
    message(FATAL_ERROR "page: ${OUTPUT_DIR}/${file} is missing; build the game first")
  endif()
  file(SHA256 ${OUTPUT_DIR}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  if(file IN_LIST OPTIONAL_FILES)
    set(list quoted_optional)
  else()
    set(list quoted)
  endif()
  if(${list})
    string(APPEND ${list} ", ")
  endif()
  string(APPEND ${list} "\"${file}\"")
endforeach()
string(SHA256 build_hash "${hashes}")
string(SUBSTRING ${build_hash} 0 16 NUMHOP_BUILD_HASH)
set(NUMHOP_CACHED_FILES ${quoted})
set(NUMHOP_OPTIONAL_FILES ${quoted_optional})
configure_file(${TEMPLATE} ${OUTPUT_DIR}/sw.js @ONLY)
