-- The entry module, written in Lua. The update tests run against it as well as against the built-in
-- one, which shows that scripts can reach all that start-up needs.

function debugLog(format, ...)
    if (DEBUG or 0) > 0 then Engine.print(format:format(...)) end
end

if MessageAdapter then
    MessageAdapter.RegistPackageLoad()
else
    debugLog("-----check cpp MessageAdapter is regist to lua-----")
end
require "config"
Engine.useDeprecatedInterfaces(LOAD_DEPRECATED_API)
if Engine.platform() == "windows" then addSearchPath("scripts") end
pathToSave = createDownloadDir()
addSearchPath(pathToSave, true)
print(">>>>>pathToSave:" .. pathToSave)
require "framework/core"

local download_temp_path = Files.writablePath() .. "app_download_temp"
local DIALOG = "scripts/start/startUI/sysDlgLayer"
local crashReports = 5
local bg

function onScriptError(message)
    local rule, traceback = ("-"):rep(40), debug.traceback()
    for _, line in ipairs({ rule, "LUA ERROR: " .. tostring(message) .. "\n", traceback, rule }) do
        Engine.print(line)
    end
    if reportScriptError and crashReports > 0 then
        pcall(reportScriptError, "LUA ERROR:" .. tostring(message), traceback)
        crashReports = crashReports - 1
    end
    return message
end

-- Calls begin(phase) now and at every retry, and report(phase, state, path) for each download.
local function startPhase(scene, workFolder, begin, report)
    local phase, manager, dialog = {}, PAssetsManager.new(), nil
    local function confirm()
        if not dialog then return end
        dialog:close()
        dialog = nil
        manager:cancelAll()
        Files.removeTree(workFolder)
        begin(phase)
    end
    function phase.download(path, localPath)
        manager:DownloadFile(Config.Cdn .. PAssetsManager.encodePath(path), localPath)
    end
    function phase.fail(message)
        if dialog then return end
        local shown = xpcall(function()
            dialog = require(DIALOG)
            dialog:init(scene, message, "确  定", confirm, "")
        end, onScriptError)
        if not shown then dialog = nil end
    end
    function phase.finish() manager:release() end

    manager:retain()
    manager:setConnectionTimeout(3)
    manager:setDelegateCall(function(...) report(phase, ...) end)
    begin(phase)
end

local function entergame(scene)
    if bg then bg:removeFromParent() end
    require "scripts/start/GameStateManager"
    GameStateManager:init(scene)
    GameStateManager:setGameState("startUI")
end

local function ReloadStart()
    if bg then bg:removeFromParent() end
    Files.purgeCache()
    ResManager:ResetScript()
    if DEBUG_LT then DEBUG_LT:Destroy() end
    for _, name in ipairs({ "local_version_start", "remote_version_start", DIALOG, "start" }) do
        package.loaded[name] = nil
    end
    require "start"
end

-- "./a//b" gives "a/b".
local function plainSpelling(path)
    local names = {}
    for name in path:gmatch("[^/]+") do
        if name ~= "." then names[#names + 1] = name end
    end
    return table.concat(names, "/")
end

local NEEDED_TO_UPDATE = {
    ["start.lua"] = true, ["config.lua"] = true, ["framework/core.lua"] = true, [DIALOG .. ".lua"] = true,
}

local function moveIntoPlace(file)
    local path = file:sub(#download_temp_path + 2)
    if NEEDED_TO_UPDATE[plainSpelling(path)] and not Files.flush(file) then return false end
    return Files.move(file, pathToSave .. "/" .. path)
end

local function LoadStartFile(scene, files)
    local FAILED = "亲,你的网络不给力哦,下载服务器资源失败！再重新试试!"
    local awaited
    startPhase(scene, download_temp_path, function(phase)
        awaited = #files
        for _, path in ipairs(files) do phase.download(path, download_temp_path .. "/" .. path) end
    end, function(phase, state, file)
        if state ~= 0 or not moveIntoPlace(file) then return phase.fail(FAILED) end
        awaited = awaited - 1
        if awaited > 0 then return end
        if not (Files.flush(pathToSave) and ResManager:CopyFileToPath(
                "remote_version_start.lua", pathToSave, "/local_version_start.lua")) then
            return phase.fail(FAILED)
        end
        phase.finish()
        ReloadStart()
    end)
end

-- The client's own names in the download directory, and whether an update may replace them.
local OWN = {
    ["local_version_start.lua"] = false, ["remote_version_start.lua"] = false, remote = false,
    ["version_start.ios"] = true, ["lastVersion.cnf"] = true, ["local_version.lua"] = true,
}

local function canBeUpdated(path, version)
    if type(path) ~= "string" or #path > 3072 or type(version) == "table" or version ~= version then
        return false
    end
    local top, rest = plainSpelling(path):match("^([^/]*)(.*)")
    local slashed = "/" .. path:gsub("\\", "/") .. "/"
    return not ("/" .. path):find("/%.?$") and not path:find(("[^/]"):rep(256)) and not path:find("%z")
        and (OWN[top] == nil or OWN[top] and rest == "")
        and not slashed:find("^//") and not path:find("^%a:") and not slashed:find("/../", 1, true)
end

-- The entries that an update can put in place. "a" and "a/b" rule each other out.
local function soundEntries(versions)
    local files, folders, sound = {}, {}, {}
    for path, version in pairs(versions) do
        if canBeUpdated(path, version) then
            local file = plainSpelling(path)
            files[file], sound[path] = true, version
            for slash in file:gmatch("()/") do folders[file:sub(1, slash - 1)] = true end
        end
    end
    for path in pairs(sound) do
        local file = plainSpelling(path)
        for slash in (file .. "/"):gmatch("()/") do
            local name = file:sub(1, slash - 1)
            if files[name] and folders[name] then sound[path] = nil end
        end
    end
    return sound
end

local function changedFiles(remote)
    local recorded, files = Files.readTable(pathToSave .. "/local_version_start.lua") or {}, {}
    package.loaded.local_version_start, package.loaded.remote_version_start = recorded, remote
    local installed, wanted = soundEntries(recorded), soundEntries(remote)
    for path, version in pairs(remote) do
        if installed[path] ~= version then
            if wanted[path] ~= nil then
                files[#files + 1] = path
            else
                Engine.print(("the update leaves out %q"):format(tostring(path)))
            end
        end
    end
    return files
end

local function checkUpdata(scene)
    bg = Sprite.new("UI/start/load/bg_in.jpg")
    if bg then
        scene:addChild(bg)
        bg:setPosition(SCREEN_SIZE.width / 2, SCREEN_SIZE.height / 2)
    end
    if not UserDefaults.getFlag("isFirst") then
        local packaged = Files.packagePath()
        ResManager:CopyFileToPath(packaged .. "version_start.lua", pathToSave, "/local_version_start.lua")
        ResManager:CopyFileToPath(packaged .. "lastVersion.cnf", pathToSave, "/lastVersion.cnf")
        ResManager:CopyFileToPath(packaged .. "version.lua", pathToSave, "/local_version.lua")
        if Files.flush(pathToSave) then UserDefaults.setFlag("isFirst", true) end
        Files.purgeCache()
    end

    local FAULTY = "远程服务器版本出错！重新下载试试!"
    local unzipped = pathToSave .. "/remote/version_start.lua"
    startPhase(scene, pathToSave .. "/remote", function(phase)
        phase.download("version_start.ios", pathToSave .. "/version_start.ios")
    end, function(phase, state)
        if state ~= 0 then return phase.fail("亲,你的网络不给力哦,下载服务器版本失败！再重新试试!") end
        if not Files.remove(unzipped) then return phase.fail(FAULTY) end
        ResManager:UnzipFile("version_start.ios", pathToSave .. "/remote/", function(ok, name)
            debugLog("UnzipFile :  %s", name)
            local copied = ResManager:CopyFileToPath(unzipped, pathToSave, "/remote_version_start.lua")
            local remote = ok and copied and Files.readTable(pathToSave .. "/remote_version_start.lua")
            if not remote then return phase.fail(FAULTY) end

            local files = changedFiles(remote)
            phase.finish()
            if #files == 0 then return entergame(scene) end
            debugLog(">>>LoadStartFile>>>" .. #files)
            LoadStartFile(scene, files)
        end)
    end)
end

local function fitScreen()
    local screen = Director.getWindowSize()
    HARDWARESCREENSIZE = screen
    if not Director.getView() then
        Director.openView(CONFIG_GAME_NAME,
            { width = CONFIG_GAME_VIEW_WIDTH, height = CONFIG_GAME_VIEW_HEIGHT })
    end
    local design = { width = CONFIG_SCREEN_WIDTH, height = CONFIG_SCREEN_HEIGHT }
    if screen.width > 0 and screen.height > 0 then
        local ratio, reference = screen.height / screen.width, CONFIG_GAME_VIEW_HEIGHT / CONFIG_GAME_VIEW_WIDTH
        if ratio > reference then design.height = ratio * design.width end
        if ratio < reference then design.width = screen.width / screen.height * design.height end
    end
    Director.getView():setDesignResolution(design, CONFIG_SCREEN_SCALE_MODE)
    SCREEN_SIZE = Director.getView():getDesignResolution()
end

local function main()
    debugLog(">>>>>>>>>>>")
    collectgarbage()
    collectgarbage("setpause", 100)
    collectgarbage("setstepmul", 5000)
    fitScreen()
    Z_ORDER_BASS = 1024 * 10
    Director.showStatistics(DEBUG_FPS)
    Director.setFrameInterval(1 / GAME_FPS)
    local systems = { android = "android", ipad = "apple", iphone = "apple", mac = "apple", windows = "win" }
    PLATFORM_OS = systems[Engine.platform()]
    math.randomseed(os.time())

    local scene = Scene.new()
    Director.runScene(scene)
    if DEBUG_FPS then
        require "scripts/start/DEBUG_LT"
        DEBUG_LT:init(scene, 2)
    end
    checkUpdata(scene)
    Director.setProjection("2D")
end

local ok, message = xpcall(main, onScriptError)
if not ok then error(message, 0) end
