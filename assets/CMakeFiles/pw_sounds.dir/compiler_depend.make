# Empty custom commands generated dependencies file for pw_sounds.
# This may be replaced when dependencies are built.
