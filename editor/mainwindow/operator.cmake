# The operator project mode: the project tree, the shared files and the sign
# defaults (files under operator/), behind a flag nothing sets. The files
# without windows are editor_oskafiles (operator/oskafiles.cmake).
target_link_libraries(editor_mainwindow PUBLIC editor_oskafiles)

tibro_add_gtest(editor_operator_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    operator/tests/oskadefaults_tests.cpp
    operator/tests/oskacolours_tests.cpp
  LIBS editor_oskafiles platform_shell Qt6::Test)
if(TARGET editor_operator_tests)
  target_include_directories(editor_operator_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/operator/tests)
  add_dependencies(editor_operator_tests language_ini corvanelang Kelvarin)
endif()

# The project tree's operations, the File items and the main window's tree.
target_sources(editor_mainwindow PRIVATE
  operator/oskaproject.cpp operator/oskaproject.h operator/oskawindow.cpp operator/oskawindow.h
  operator/oskadefaultsmodel.cpp operator/oskadefaultsmodel.h operator/frmOskaDefaults.cpp operator/frmOskaDefaults.h
  operator/routecolours.cpp operator/routecolours.h)
target_include_directories(editor_mainwindow PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/operator)
target_link_libraries(editor_mainwindow PRIVATE editor_fontdb editor_adverts)

tibro_add_gtest(editor_operator_project_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    operator/tests/oskaproject_tests.cpp
    operator/tests/frmOskaDefaults_tests.cpp
  LIBS editor_mainwindow editor_fontdb platform_jet platform_shell platform_profile Qt6::Test)
if(TARGET editor_operator_project_tests)
  target_include_directories(editor_operator_project_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests
    ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/operator/tests)
  add_dependencies(editor_operator_project_tests language_ini corvanelang Kelvarin demo_project font_database)
endif()

# The defaults dialog on a virtual X server.
tibro_add_gtest(editor_operator_xvfb_tests XVFB
  SOURCES
    ../core/tests/test_support.cpp
    operator/tests/frmOskaDefaults_xvfb_tests.cpp
  LIBS editor_mainwindow platform_shell Qt6::Widgets)
if(TARGET editor_operator_xvfb_tests)
  target_include_directories(editor_operator_xvfb_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR}/operator/tests)
  add_dependencies(editor_operator_xvfb_tests language_ini corvanelang Kelvarin)
endif()
include(${CMAKE_CURRENT_SOURCE_DIR}/operator/fontlib/fontlib.cmake)
