# New, Edit, Delete and Preview over the lists' data, and the main window's
# wiring of them; tests on a copy of the demo project, offscreen and on a
# virtual X server.
target_sources(editor_mainwindow PRIVATE entrycommands.cpp entrycommands.h entrywiring.cpp wiring.h)

tibro_add_gtest(editor_mainwindow_entry_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    tests/entrycommands_tests.cpp
  LIBS editor_mainwindow editor_fontdb platform_jet platform_profile Qt6::Test)
if(TARGET editor_mainwindow_entry_tests)
  target_include_directories(editor_mainwindow_entry_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
  add_dependencies(editor_mainwindow_entry_tests language_ini corvanelang Kelvarin demo_project)
endif()

tibro_add_gtest(editor_mainwindow_entry_xvfb_tests XVFB
  SOURCES tests/entrycommands_xvfb_tests.cpp
  LIBS editor_mainwindow platform_profile Qt6::Widgets Qt6::Test)
if(TARGET editor_mainwindow_entry_xvfb_tests)
  target_compile_definitions(editor_mainwindow_entry_xvfb_tests PRIVATE TIBRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(editor_mainwindow_entry_xvfb_tests language_ini corvanelang Kelvarin demo_project font_database signtypes_template)
endif()
