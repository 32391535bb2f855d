-- The client's settings. They are read once in a launch, so a downloaded copy of this file takes
-- effect at the next one.

Config = {
    -- The content server that holds the start package. It must end with "/".
    Cdn = "http://127.0.0.1:8750/tarnwick/start/android/",
    -- The game server.
    Game = "192.168.1.10",
    serverPort = 9000,
    LoginPort = 10000,
    RegPort = 10000,
    -- The web service: the list of game servers, and the notices.
    server_list = "https://web.example.com/web/index.php/old_api/Api/getJsonData.html?system=android",
    game_info_url = "https://web.example.com/web/index.php/old_api/Api/getNewPublicity?terrace=464",
}

-- Debug output: 0 none, 1 basic, 2 detailed.
DEBUG = 0
-- Frame statistics and the debug overlay on screen.
DEBUG_FPS = false
GAME_FPS = 45
-- Whether the game can be played by keyboard.
GAME_KEYCODE_OPERATION = true
-- Whether the game prints its memory use from time to time.
DEBUG_MEM = false

LOAD_DEPRECATED_API = false
LOAD_SHORTCODES_API = false

CONFIG_SCREEN_ORIENTATION = "portrait"
-- The desktop window. Its shape is also the one that a screen is compared with.
CONFIG_GAME_VIEW_WIDTH = 1334.0
CONFIG_GAME_VIEW_HEIGHT = 750.0
-- The design resolution. One side is lengthened to fit the screen.
CONFIG_SCREEN_WIDTH = 1334
CONFIG_SCREEN_HEIGHT = 750
-- "EXACT_FIT" or "LETTERBOX".
CONFIG_SCREEN_SCALE_MODE = "EXACT_FIT"
-- The title of the desktop window.
CONFIG_GAME_NAME = "game"

-- Whether the engine loads its script framework.
LOAD_FRAMEWORK = true
