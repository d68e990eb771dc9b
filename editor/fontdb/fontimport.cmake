# The font editor's printing and preview, character bitmaps, the import of
# characters from desktop fonts and the font comparison.
