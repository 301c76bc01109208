# Empty dependencies file for pw_synth.
# This may be replaced when dependencies are built.
