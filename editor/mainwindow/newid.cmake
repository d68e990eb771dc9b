# The new-destination dialog: its plain logic and its window.
target_sources(editor_mainwindow PRIVATE frmNewId.cpp frmNewId.h)
