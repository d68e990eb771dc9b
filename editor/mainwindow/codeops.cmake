# The Route menu's code operations: Insert Code, Delete Code, Copy,
# Translate and Out To Return, and their wiring into the main window. The
# code stepping and rule reading are editor_coderules (coderules.cmake).
target_sources(editor_mainwindow PRIVATE codeops.cpp codeops_convert.cpp codeops.h codeopswiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_coderules)

# The plain code on copies of the demo project and on lists made in the test.
tibro_add_gtest(editor_mainwindow_codeops_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    tests/codeops_rules_tests.cpp
    tests/codeops_shift_tests.cpp
    tests/codeops_convert_tests.cpp
  LIBS editor_mainwindow editor_fontdb platform_jet platform_profile platform_shell Qt6::Test)
if(TARGET editor_mainwindow_codeops_tests)
  target_include_directories(editor_mainwindow_codeops_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
  add_dependencies(editor_mainwindow_codeops_tests language_ini corvanelang Kelvarin demo_project font_database)
endif()

# Route > Insert Code through the real menu on a virtual X server.
tibro_add_gtest(editor_mainwindow_codeops_xvfb_tests XVFB
  SOURCES tests/codeops_xvfb_tests.cpp
  LIBS editor_mainwindow platform_profile Qt6::Widgets Qt6::Test)
if(TARGET editor_mainwindow_codeops_xvfb_tests)
  target_compile_definitions(editor_mainwindow_codeops_xvfb_tests PRIVATE TIBRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(editor_mainwindow_codeops_xvfb_tests language_ini corvanelang Kelvarin demo_project font_database signtypes_template)
endif()
