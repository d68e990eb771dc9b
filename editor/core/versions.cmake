# Version texts (VersionInformation, OSVersion) and the radio base station
# (GetPavixAddress).
target_sources(editor_core PRIVATE versioninfo.cpp)
