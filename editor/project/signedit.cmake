# The sign configuration editor: its model (no widgets) and its window.
target_sources(editor_project PRIVATE signeditwindow.cpp signeditwindow.h)
