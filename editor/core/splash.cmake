# The splash and About window (frmSplash).
