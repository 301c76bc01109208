# Empty dependencies file for pw_game.
# This may be replaced when dependencies are built.
