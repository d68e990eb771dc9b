# The main window's Fonts command and the designer's font editor.
target_sources(editor_mainwindow PRIVATE fontwiring.cpp)
if(TARGET editor_fonted_ui)
  target_link_libraries(editor_mainwindow PUBLIC editor_fonted_ui)
endif()
if(TARGET editor_fonttools_ui)
  target_link_libraries(editor_mainwindow PUBLIC editor_fonttools_ui)
endif()
