file(REMOVE_RECURSE
  "libpw_engine.a"
)
