# cmake -DSOURCE=index.html -DOUTPUT_DIR=… -DFILES=a,b -P make_page.cmake
# Writes OUTPUT_DIR/index.html from SOURCE with the size of each of FILES (in OUTPUT_DIR) in
# place of @NUMHOP_FILE_SIZES@, as JSON: the page's loading bar counts their bytes. The same
# files give the same page, so an unchanged rebuild gives the worker the same cache name.
string(REPLACE "," ";" FILES "${FILES}")
set(sizes "")
foreach(file ${FILES})
  if(NOT EXISTS ${OUTPUT_DIR}/${file})
    message(FATAL_ERROR "page: ${OUTPUT_DIR}/${file} is missing; build the game first")
  endif()
  file(SIZE ${OUTPUT_DIR}/${file} size)
  if(sizes)
    string(APPEND sizes ", ")
  endif()
  string(APPEND sizes "\"${file}\": ${size}")
endforeach()
file(READ ${SOURCE} page)
string(REPLACE "@NUMHOP_FILE_SIZES@" "{${sizes}}" page "${page}")
file(WRITE ${OUTPUT_DIR}/index.html "${page}")
