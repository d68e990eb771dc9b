# Creating a project: File > New and Options > Sign config.
