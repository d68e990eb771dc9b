# Building the controller database: the build options and calendar windows,
# the generator run, its log and the blank pages list.

# The log reader: plain code the fuzz build takes too.
target_sources(editor_buildtransfer PRIVATE dbbuildlog.cpp dbbuildlog.h)

if(TIBRO_FUZZ)
  tibro_add_fuzzer(dbbuildlog_fuzz
    SOURCES tests/dbbuildlog_fuzz.cpp
    LIBS editor_buildtransfer
    CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/tests/dbbuildlog_corpus)
  return()
endif()

# The build itself and the options window's logic.
target_sources(editor_buildtransfer PRIVATE
  dbbuild.cpp dbbuild.h dbbuildargs.cpp dbbuildargs.h saveoptions.cpp saveoptions.h)
target_link_libraries(editor_buildtransfer PUBLIC editor_designer editor_content PRIVATE common_cmdline)

# The three windows over it.
add_library(editor_dbbuild_ui STATIC
  frmSaveFile.cpp frmSaveFile.h frmCalender.cpp frmCalender.h frmBlankPages.cpp frmBlankPages.h)
set_target_properties(editor_dbbuild_ui PROPERTIES AUTOMOC ON)
target_include_directories(editor_dbbuild_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(editor_dbbuild_ui PUBLIC editor_buildtransfer Qt6::Widgets)

# The vector, the appendix, the log and the windows offscreen, and the
# build end to end with the real generator on a copy of the demo project.
tibro_add_gtest(dbbuild_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    tests/dbbuild_args_tests.cpp
    tests/dbbuild_log_tests.cpp
    tests/dbbuild_windows_tests.cpp
    tests/dbbuild_demo_tests.cpp
  LIBS editor_dbbuild_ui editor_fontdb platform_jet platform_shell Qt6::Test)
if(TARGET dbbuild_tests)
  target_include_directories(dbbuild_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
  add_dependencies(dbbuild_tests language_ini corvanelang Kelvarin demo_project Database)
endif()

# The three windows on a virtual X server (screenshots in test-artefacts/).
tibro_add_gtest(dbbuild_xvfb_tests XVFB
  SOURCES ../core/tests/test_support.cpp tests/dbbuild_xvfb_tests.cpp
  LIBS editor_dbbuild_ui editor_fontdb platform_jet platform_shell)
if(TARGET dbbuild_xvfb_tests)
  target_include_directories(dbbuild_xvfb_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
  add_dependencies(dbbuild_xvfb_tests language_ini corvanelang Kelvarin)
endif()
