# Empty custom commands generated dependencies file for pw_render_assets.
# This may be replaced when dependencies are built.
