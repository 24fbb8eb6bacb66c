# The clock-sync tests answer from an in-process HTTP server.
target_link_libraries(${exe} PRIVATE PkgConfig::HTTPLIB)
