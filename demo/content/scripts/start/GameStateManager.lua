-- The sample update: a start screen that shows the markup and the grey-out.
require "framework/extends/UIRichTextEx"
require "framework/extends/UIButtonEx"

GameStateManager = {}

local NOTICE = table.concat({
    "<FONT SIZE=44 VALUE=FFD27A>更新完成 Up to date</FONT><BR>",
    "<COLOR VALUE=FFFFFF>This screen was not in the package: the client has just downloaded it, ",
    "reloaded itself and handed over.</COLOR><BR><BR>",
    "<COLOR VALUE=8FD3FF>[世界] 云游商人：</COLOR>",
    "<COLOR VALUE=FFFFFF>欢迎来到湖畔小镇！今天登录的每一位勇士都可以领取一份礼物，里面有</COLOR>",
    "<RICHBTN IMG=UI/demo/gem.png VALUE=gem><FONT SIZE=34 VALUE=FF7B72>宝石 x20</FONT>",
    "<FACEGIF FRAME=1><FACEGIF FRAME=2><BR>",
    "<COLOR VALUE=7EE787>Mira: </COLOR><COLOR VALUE=FFFFFF>Meet me at </COLOR>",
    "<COLOR VALUE=FFFF00><HREF VALUE=harbour>the harbour</HREF></COLOR>",
    "<COLOR VALUE=90FFFFFF> before dusk, or the boat leaves </COLOR><FACEGIF FRAME=3>",
})
local CARD = { width = 900, height = 450 }

local function add(parent, node, x, y)
    node:setPosition(x, y)
    parent:addChild(node)
    return node
end

local function showStartScreen(scene)
    local middle = SCREEN_SIZE.width / 2
    add(scene, Sprite.new("UI/start/load/bg_in.jpg"), middle, SCREEN_SIZE.height / 2)
    local card = add(scene, Panel.new(CARD), middle, SCREEN_SIZE.height / 2 + 100)
    card:setColor({ r = 14, g = 20, b = 36 })
    card:setOpacity(225)

    local status = add(card, Label.new("Click the link, the gem or a button.", 18), 450, 424)
    local notice = add(card, RichText.new(), 40, 28)
    notice:setWidth(CARD.width - 80)
    notice:setText(NOTICE, nil, 26)
    notice:setLinkHandler(function(url)
        status:setText("You followed the link to: " .. url)
    end)

    -- A click on either button swaps which of the two is grey.
    local buttons, grey = {}, 2
    for i, title in ipairs({ "开始游戏", "选择服务器" }) do
        buttons[i] = add(card, Button.new("UI/start/button.png"), 60 + 260 * i, 368)
        buttons[i]:setTitle(title)
        buttons[i]:setTitleColor({ r = 255, g = 250, b = 205 })
        buttons[i]:setGrey(i == grey)
        buttons[i]:setClickHandler(function()
            buttons[grey]:setGrey(false)
            grey = 3 - grey
            buttons[grey]:setGrey(true)
        end)
    end
end

function GameStateManager:init(scene)
    self.scene = scene
end

function GameStateManager:setGameState(state)
    assert(state == "startUI")
    showStartScreen(self.scene)
    print("The start screen is up.")

    -- Nobody can look at an offscreen window, or close it.
    if Director.getView():isOffscreen() then
        assert(Director.savePicture(Files.writablePath() .. "start_screen.png"))
        Director.quit()
    end
end
