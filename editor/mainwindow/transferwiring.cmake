# The main window's File menu entries of the transfer half.
target_sources(editor_mainwindow PRIVATE transferwiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_transfer_ui)
