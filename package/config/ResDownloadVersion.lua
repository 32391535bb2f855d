-- The version of each downloadable map package, in the order of the keys as text.
local ResDownloadVersion = {
    ["map/1017.zip"] = 3,
    ["map/1024.zip"] = 2,
    ["map/104.zip"] = 3,
    ["map/105.zip"] = 3,
    ["map/107.zip"] = 4,
    ["map/190.zip"] = 4,
}

return ResDownloadVersion
