# The table tool's library: the lottery tests build their tables with their own interval and payouts.
target_link_libraries(${exe} PRIVATE tilechain_tables_tool)
