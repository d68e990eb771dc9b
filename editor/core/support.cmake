# The support archive (CompressDir), the About window's support steps and
# the sender details window.
target_sources(editor_core PRIVATE support.cpp support.h frmMailDetails.cpp frmMailDetails.h)
