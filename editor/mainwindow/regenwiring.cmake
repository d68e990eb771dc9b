# Regenerate, Regen. Errors and View Regen Lock.
target_sources(editor_mainwindow PRIVATE regenwiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_regen_ui)
