# Empty compiler generated dependencies file for pinewander.
# This may be replaced when dependencies are built.
