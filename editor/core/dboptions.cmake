# The configuration dialog (frmDatabaseOptions).
