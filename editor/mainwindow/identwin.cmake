# The identifier dialog's window over its plain logic (identity.h), with
# its tests offscreen and on a virtual X server.
target_sources(editor_mainwindow PRIVATE frmIdentifier.cpp frmIdentifier.h)

tibro_add_gtest(editor_mainwindow_identwin_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    tests/frmIdentifier_tests.cpp
  LIBS editor_mainwindow platform_shell platform_profile Qt6::Test)
if(TARGET editor_mainwindow_identwin_tests)
  target_include_directories(editor_mainwindow_identwin_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
  add_dependencies(editor_mainwindow_identwin_tests language_ini corvanelang Kelvarin demo_project)
endif()

tibro_add_gtest(editor_mainwindow_identwin_xvfb_tests XVFB
  SOURCES
    ../core/tests/test_support.cpp
    tests/frmIdentifier_xvfb_tests.cpp
  LIBS editor_mainwindow platform_shell platform_profile Qt6::Widgets)
if(TARGET editor_mainwindow_identwin_xvfb_tests)
  target_include_directories(editor_mainwindow_identwin_xvfb_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
  add_dependencies(editor_mainwindow_identwin_xvfb_tests language_ini corvanelang Kelvarin demo_project)
endif()
