file(REMOVE_RECURSE
  "libpw_game.a"
)
