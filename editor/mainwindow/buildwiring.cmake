# The main window's File menu entries of the build half.
target_sources(editor_mainwindow PRIVATE buildwiring.cpp)
