# Regenerating a range of destinations: the run, the log and lock lines, and
# (outside the fuzz build) the options, exceptions, errors and lock windows.
