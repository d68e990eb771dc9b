# Rendering a destination again (regenerateRoute).
