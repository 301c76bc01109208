# Empty dependencies file for pw_game_tests.
# This may be replaced when dependencies are built.
