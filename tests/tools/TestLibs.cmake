# The table tool's library: the committed table files are rebuilt from their sources in a test.
target_link_libraries(${exe} PRIVATE tilechain_tables_tool)
