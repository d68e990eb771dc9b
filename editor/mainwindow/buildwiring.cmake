# The main window's File menu entries of the build half.
target_sources(editor_mainwindow PRIVATE buildwiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_dbbuild_ui editor_adverts)
