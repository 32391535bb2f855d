-- The versions of the rest of the game's files. Start-up only copies it, on the first launch.
return {}
