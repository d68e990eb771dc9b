# New, Edit, Delete and Preview over the lists' data.
target_sources(editor_mainwindow PRIVATE entrywiring.cpp wiring.h)
