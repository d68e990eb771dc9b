# The new-destination dialog: its plain logic (field styles, entry, Drop,
# completion into the page records) and its window, with tests of the
# logic, of the window offscreen and on a virtual X server.
target_sources(editor_mainwindow PRIVATE newid.cpp newid.h frmNewId.cpp frmNewId.h dialogkeys.h)

tibro_add_gtest(editor_mainwindow_newid_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    tests/newid_tests.cpp
  LIBS editor_mainwindow platform_shell platform_profile)
if(TARGET editor_mainwindow_newid_tests)
  target_include_directories(editor_mainwindow_newid_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
  add_dependencies(editor_mainwindow_newid_tests language_ini corvanelang Kelvarin demo_project)
endif()

tibro_add_gtest(editor_mainwindow_newidwin_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    tests/frmNewId_tests.cpp
  LIBS editor_mainwindow platform_shell platform_profile Qt6::Test)
if(TARGET editor_mainwindow_newidwin_tests)
  target_include_directories(editor_mainwindow_newidwin_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
  add_dependencies(editor_mainwindow_newidwin_tests language_ini corvanelang Kelvarin demo_project)
endif()

tibro_add_gtest(editor_mainwindow_newidwin_xvfb_tests XVFB
  SOURCES
    ../core/tests/test_support.cpp
    tests/frmNewId_xvfb_tests.cpp
  LIBS editor_mainwindow editor_fontdb platform_jet platform_shell platform_profile Qt6::Widgets)
if(TARGET editor_mainwindow_newidwin_xvfb_tests)
  target_include_directories(editor_mainwindow_newidwin_xvfb_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests)
  add_dependencies(editor_mainwindow_newidwin_xvfb_tests language_ini corvanelang Kelvarin demo_project)
endif()
