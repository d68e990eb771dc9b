# The identity rules of the destination dialogs: the code boxes' key
# filter and normalisation, and the check that stores an entry's code and
# driver's pages; plain code with tests on a project made in the test.
target_sources(editor_mainwindow PRIVATE identity.cpp identity.h)
target_link_libraries(editor_mainwindow PRIVATE platform_profile platform_shell)

tibro_add_gtest(editor_mainwindow_identity_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    tests/identity_tests.cpp
  LIBS editor_mainwindow platform_shell platform_profile)
if(TARGET editor_mainwindow_identity_tests)
  target_include_directories(editor_mainwindow_identity_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests)
  add_dependencies(editor_mainwindow_identity_tests language_ini corvanelang Kelvarin demo_project)
endif()
