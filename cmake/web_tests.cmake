# The unit tests of the browser build, run by ctest under node (CMAKE_CROSSCOMPILING_EMULATOR):
# the game's own tests, and the engine's, the platform's and the program's that need no
# window, no second process and none of the desktop's own files. Each test program has its
# own file system in memory (/tmp included), with tests/data in it at its usual path.

set(WEB_TEST_DIR ${CMAKE_SOURCE_DIR}/tests)
file(GLOB_RECURSE GAME_TEST_SOURCES CONFIGURE_DEPENDS ${WEB_TEST_DIR}/game/*_test.cpp)
file(GLOB_RECURSE TEST_SOURCES CONFIGURE_DEPENDS ${WEB_TEST_DIR}/*_test.cpp)
list(REMOVE_ITEM TEST_SOURCES ${GAME_TEST_SOURCES})

# Left out, and why: a test that starts the program as a process, most in a window under
# an Xvfb of its own, says so by its include; and these:
foreach(source ${TEST_SOURCES})
  file(READ ${source} text)
  if(text MATCHES "program_runner\\.h|window_program\\.h|xvfb_server\\.h")
    list(REMOVE_ITEM TEST_SOURCES ${source})
  endif()
endforeach()
set(WEB_EXCLUDED_TESTS
  # kill the program at each write, and lock the save folder against a second process
  save/kill_sweep_test.cpp save/locked_save_test.cpp
  # draw with the desktop's GL into a window of their own
  engine/backends/gl_renderer_test.cpp
  # open a sound device, and fork to watch for a hang
  engine/backends/openal_audio_test.cpp
  # find the machine's fonts through fontconfig, which the browser build has not
  engine/backends/text_layer_test.cpp app/game_meshes_test.cpp
  # the desktop's animations switch, from an X settings manager and GTK's settings files
  engine/backends/system_motion_test.cpp
  # a virtual controller through SDL's joysticks; the page's come from the browser
  engine/backends/controller_input_test.cpp
  # read the sources (the page's, the tree's), which are not in the test's file system
  app/web_page_words_test.cpp layers_test.cpp)
foreach(excluded ${WEB_EXCLUDED_TESTS})
  list(REMOVE_ITEM TEST_SOURCES ${WEB_TEST_DIR}/${excluded})
endforeach()

# Cases left out of the programs above, and why:
set(WEB_EXCLUDED_CASES
  # a named pipe (mkfifo), which the browser's file system has not
  ScriptFile.UnreadableFilesAreErrorsNamingThem
  # the desktop's save folder rules (XDG); the browser's folder is /save, from the page
  StoreTest.SaveFolderComesFromOptionThenEnvironmentThenPlatform
  StoreTest.PlatformFolderFollowsXdgRulesAndSaysWhenThereIsNone
  # the notice names --data-dir; the browser's names the browser's storage instead
  StoreTest.WhatCannotBeKeptIsSaidInOneLineAndANotice
  # flock locks nothing in the browser, where one page holds one copy of the game
  StoreTest.SaveFolderLockKeepsASecondCopyOut
  # the folder's path as the player sees it; the browser shows the page's origin instead
  # (tests/web/persistence.test.mjs), which node has not
  StoreTest.ThePlayerSeesTheSaveFolderAsAWholePath)
list(JOIN WEB_EXCLUDED_CASES ":" WEB_TEST_FILTER)
set(WEB_TEST_FILTER "-${WEB_TEST_FILTER}")

add_executable(numhop_game_tests ${GAME_TEST_SOURCES})
target_link_libraries(numhop_game_tests PRIVATE numhop_game GTest::gtest GTest::gtest_main GTest::gmock)

add_executable(numhop_tests ${TEST_SOURCES})
target_link_libraries(numhop_tests PRIVATE numhop_app GTest::gtest GTest::gtest_main GTest::gmock)

# `make web` builds the page alone; `make test-web` builds these two before ctest runs them.
foreach(tests numhop_game_tests numhop_tests)
  set_target_properties(${tests} PROPERTIES EXCLUDE_FROM_ALL ON)
  target_include_directories(${tests} PRIVATE ${WEB_TEST_DIR})
  target_compile_definitions(${tests} PRIVATE NUMHOP_TEST_DATA="${WEB_TEST_DIR}/data")
  set_target_properties(${tests} PROPERTIES LINK_DEPENDS "${NUMHOP_WEB_FS_PRE_JS}")
  target_link_options(${tests} PRIVATE ${NUMHOP_WEB_LINK_OPTIONS} ${NUMHOP_WEB_EXCEPTIONS} -sENVIRONMENT=node
    -sEXIT_RUNTIME=1 "SHELL:--embed-file ${WEB_TEST_DIR}/data@${WEB_TEST_DIR}/data")
  gtest_discover_tests(${tests} DISCOVERY_TIMEOUT 120 NO_PRETTY_VALUES
    TEST_FILTER "${WEB_TEST_FILTER}")
endforeach()
