# The console profile commands of the Options menu.
target_sources(editor_mainwindow PRIVATE consolewiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_consoleparams_ui)
