# The main window's Preview and the sign preview window.
target_sources(editor_mainwindow PRIVATE previewwiring.cpp)
