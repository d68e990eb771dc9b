# The main window's Fonts command and the designer's font editor.
target_sources(editor_mainwindow PRIVATE fontwiring.cpp)
