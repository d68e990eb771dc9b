# The language dialog (frmLanguage).
