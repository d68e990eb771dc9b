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
