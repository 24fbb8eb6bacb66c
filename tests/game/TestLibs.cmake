# The table tool's library: the table tests write their .bytes fixtures with its writer.
target_link_libraries(${exe} PRIVATE tilechain_tables_tool)
