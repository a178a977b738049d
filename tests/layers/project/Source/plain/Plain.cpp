// Made outside orvalis_add_libraries.
