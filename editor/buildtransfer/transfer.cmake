# Sending the controller database to the vehicle and loading firmware: the
# transfer window, the progress dialog and the wrap list.
