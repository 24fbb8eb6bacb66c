# The end-to-end tests run the built host and redeem-server; the in-process server comes from its library.
add_dependencies(${exe} tilechain redeem-server)
target_link_libraries(${exe} PRIVATE PkgConfig::HTTPLIB tilechain_server)
target_link_libraries(${exe} PRIVATE tilechain_test_server)
