# The main window's Preview and the sign preview window.
target_sources(editor_mainwindow PRIVATE previewwiring.cpp)
target_link_libraries(editor_mainwindow PRIVATE editor_preview_ui)
