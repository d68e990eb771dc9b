# The Route menu's code operations: Insert Code, Delete Code, Copy,
# Translate and Out To Return, and their wiring into the main window.
target_sources(editor_mainwindow PRIVATE codeopswiring.cpp)
