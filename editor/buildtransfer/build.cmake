# Building the controller database: the build options and calendar windows,
# the generator run, its log and the blank pages list.
