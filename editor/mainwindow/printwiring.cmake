# The File menu's Print and Print Setup.
target_sources(editor_mainwindow PRIVATE printwiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_buildtransfer_ui)

# File > Print and Print Setup on the main window.
tibro_add_gtest(editor_mainwindow_print_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    ../buildtransfer/tests/print_fixture.cpp
    ../buildtransfer/tests/printwiring_tests.cpp
  LIBS editor_mainwindow platform_shell Qt6::Test)
if(TARGET editor_mainwindow_print_tests)
  target_include_directories(editor_mainwindow_print_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../buildtransfer/tests)
  add_dependencies(editor_mainwindow_print_tests language_ini corvanelang Kelvarin)
endif()
