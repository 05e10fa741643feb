# The browser build's fonts: Debian's Noto fonts cut to the characters the game shows
# (scripts/web/subset_fonts.py), under the file names the browser's font table opens.
#
# numhop_add_texts_tool()   desktop build: numhop_texts, which prints every text the game
#                           shows (every language table, numbers, signs, ASCII)
# numhop_add_web_fonts()    target numhop_web_fonts: fills NUMHOP_WEB_FONTS (default
#                           ${CMAKE_BINARY_DIR}/web-fonts), and NUMHOP_WEB_FONT_OUTPUTS lists
#                           the files. Takes numhop_texts from this build, or, cross-compiled,
#                           from NUMHOP_TEXTS_TOOL (a desktop build's).

set(NUMHOP_WEB_FONT_FILES
  NotoSans-Regular.ttf NotoSans-Bold.ttf NotoSansArabic-Regular.ttf NotoSansHebrew-Regular.ttf
  NotoSansThai-Regular.ttf NotoSansArmenian-Regular.ttf NotoSansGeorgian-Regular.ttf
  NotoSansDevanagari-Regular.ttf NotoSansCJK-JP.otf NotoSansCJK-KR.otf NotoSansCJK-SC.otf
  NotoSansCJK-TC.otf)
set(NUMHOP_SUBSET_FONTS ${CMAKE_CURRENT_LIST_DIR}/../../scripts/web/subset_fonts.py)

function(numhop_add_texts_tool)
  add_executable(numhop_texts ${CMAKE_SOURCE_DIR}/app/web/numhop_texts.cpp)
  target_link_libraries(numhop_texts PRIVATE numhop_game)
endfunction()

# The first python3 that has fontTools (Debian's python3-fonttools sits with /usr/bin/python3,
# which another python3 on the PATH may hide). Empty when there is none.
function(numhop_find_fonttools_python out)
  find_program(path_python3 python3)
  foreach(python /usr/bin/python3 ${path_python3})
    if(EXISTS ${python})
      execute_process(COMMAND ${python} -c "import fontTools.subset"
                      RESULT_VARIABLE failed OUTPUT_QUIET ERROR_QUIET)
      if(NOT failed)
        set(${out} ${python} PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(numhop_add_web_fonts)
  set(NUMHOP_WEB_FONTS ${CMAKE_BINARY_DIR}/web-fonts CACHE PATH
      "Folder of the browser build's font subsets")
  set(NUMHOP_TEXTS_TOOL "" CACHE FILEPATH
      "numhop_texts of a desktop build, for a cross-compiled build")
  if(TARGET numhop_texts)
    set(tool $<TARGET_FILE:numhop_texts>)
    set(tool_depends numhop_texts)
  elseif(NUMHOP_TEXTS_TOOL)
    set(tool ${NUMHOP_TEXTS_TOOL})
    set(tool_depends ${NUMHOP_TEXTS_TOOL})
  else()
    message(FATAL_ERROR "fonts: the web fonts need numhop_texts from a desktop build: "
                        "pass -DNUMHOP_TEXTS_TOOL=build/numhop_texts (make web does)")
  endif()
  numhop_find_fonttools_python(python)
  if(NOT python AND TARGET numhop_texts)
    # The desktop game needs none of this; only its test of the fonts is skipped.
    message(STATUS "fonts: no python3 with fontTools; no numhop_web_fonts target")
    return()
  elseif(NOT python)
    message(FATAL_ERROR "fonts: no python3 with fontTools for the web fonts; install "
                        "python3-fonttools (scripts/setup.sh web)")
  endif()
  set(texts ${CMAKE_BINARY_DIR}/web-texts.tsv)
  set(outputs)
  foreach(file ${NUMHOP_WEB_FONT_FILES})
    list(APPEND outputs ${NUMHOP_WEB_FONTS}/${file})
  endforeach()
  add_custom_command(OUTPUT ${texts}
    COMMAND ${tool} > ${texts}
    DEPENDS ${tool_depends}
    COMMENT "Listing the game's texts for the web fonts")
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${python} ${NUMHOP_SUBSET_FONTS} subset --texts ${texts} --out ${NUMHOP_WEB_FONTS}
    COMMAND ${python} ${NUMHOP_SUBSET_FONTS} check --texts ${texts} --fonts ${NUMHOP_WEB_FONTS}
    DEPENDS ${texts} ${NUMHOP_SUBSET_FONTS}
    COMMENT "Cutting the Noto fonts to the game's texts")
  add_custom_target(numhop_web_fonts DEPENDS ${outputs})
  # For the program's link (LINK_DEPENDS), which packs them: a changed font packs again.
  set(NUMHOP_WEB_FONT_OUTPUTS ${outputs} PARENT_SCOPE)
endfunction()
