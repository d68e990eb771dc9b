# Edit LEDs and the advert converter window.
target_sources(editor_mainwindow PRIVATE advertwiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_adverts_ui)
