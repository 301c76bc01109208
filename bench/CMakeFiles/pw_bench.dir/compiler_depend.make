# Empty compiler generated dependencies file for pw_bench.
# This may be replaced when dependencies are built.
