-- The start package as it ships: relative path to version. The first launch makes this the local
-- table, so whatever the content server lists at the same version is not downloaded.
return {
    ["UI/start/load/bg_in.jpg"] = 1,
    ["config.lua"] = 1,
    ["scripts/start/DEBUG_LT.lua"] = 1,
    ["scripts/start/GameStateManager.lua"] = 1,
    ["scripts/start/startUI/sysDlgLayer.lua"] = 1,
}
