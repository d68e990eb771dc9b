# Edit LEDs and the advert converter window.
target_sources(editor_mainwindow PRIVATE advertwiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_adverts_ui)

tibro_add_gtest(editor_mainwindow_advert_tests QT
  SOURCES
    ../core/tests/test_support.cpp
    adverts/tests/wiring_tests.cpp
  LIBS editor_mainwindow platform_shell Qt6::Test)
if(TARGET editor_mainwindow_advert_tests)
  target_include_directories(editor_mainwindow_advert_tests PRIVATE
    ${CMAKE_CURRENT_SOURCE_DIR}/../core/tests ${CMAKE_CURRENT_SOURCE_DIR}/adverts/tests)
  add_dependencies(editor_mainwindow_advert_tests language_ini corvanelang Kelvarin)
endif()
