# The font editor window and its dialogs (new font, header editor) over the
# editor's plain state and character tools.
