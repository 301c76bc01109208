# Empty compiler generated dependencies file for pw_engine_tests.
# This may be replaced when dependencies are built.
