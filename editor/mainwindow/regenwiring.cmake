# Regenerate, Regen. Errors and View Regen Lock.
target_sources(editor_mainwindow PRIVATE regenwiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_regen_ui)

# The File menu's regeneration commands on the main window.
tibro_add_gtest(editor_mainwindow_regen_tests QT
  SOURCES ../core/tests/test_support.cpp ../buildtransfer/tests/regenwiring_tests.cpp
  LIBS editor_mainwindow editor_fontdb platform_jet platform_shell)
if(TARGET editor_mainwindow_regen_tests)
  target_include_directories(editor_mainwindow_regen_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/../project/tests
    ${CMAKE_CURRENT_SOURCE_DIR}/../buildtransfer/tests)
  add_dependencies(editor_mainwindow_regen_tests language_ini corvanelang Kelvarin)
endif()
