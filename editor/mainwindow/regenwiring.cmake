# Regenerate, Regen. Errors and View Regen Lock.
target_sources(editor_mainwindow PRIVATE regenwiring.cpp)
