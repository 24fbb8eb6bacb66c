target_link_libraries(${exe} PRIVATE PkgConfig::HTTPLIB)
