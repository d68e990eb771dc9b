# The File menu's Print and Print Setup.
target_sources(editor_mainwindow PRIVATE printwiring.cpp)
target_link_libraries(editor_mainwindow PUBLIC editor_buildtransfer_ui)
