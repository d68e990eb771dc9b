# The designer's colour dialogs and the colour correction window.
target_sources(editor_mainwindow PRIVATE colourwiring.cpp)
target_link_libraries(editor_mainwindow PRIVATE editor_colourtools_ui)
