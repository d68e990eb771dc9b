# The operator project mode: the project tree, the shared files and the sign
# defaults (files under operator/), behind a flag nothing sets.
