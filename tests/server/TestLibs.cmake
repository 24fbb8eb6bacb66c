# The program tests run the redeem-server binary.
add_dependencies(${exe} redeem-server)
target_link_libraries(${exe} PRIVATE SQLite::SQLite3)
