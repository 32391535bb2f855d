-- Stands in for the game's system dialog: a modal message with one button.
local sysDlgLayer = {}

local BOX = { width = 900, height = 280 }

function sysDlgLayer:init(scene, message, buttonText, confirm)
    self:close()

    -- A panel over the whole screen takes every click that misses the button.
    self.shade = Panel.new(SCREEN_SIZE)
    self.shade:setColor({ r = 0, g = 0, b = 0 })
    self.shade:setOpacity(140)
    self.shade:setAnchor(0, 0)
    scene:addChild(self.shade, Z_ORDER_BASS)

    local box = Panel.new(BOX)
    box:setColor({ r = 30, g = 40, b = 58 })
    box:setPosition(SCREEN_SIZE.width / 2, SCREEN_SIZE.height / 2)
    self.shade:addChild(box)

    local text = Label.new(message, 30)
    text:setPosition(BOX.width / 2, 90)
    box:addChild(text)

    local button = Button.new("UI/start/button.png")
    button:setTitle(buttonText)
    button:setPosition(BOX.width / 2, 200)
    button:setClickHandler(confirm)
    box:addChild(button)
end

function sysDlgLayer:close()
    if self.shade then
        self.shade:removeFromParent()
        self.shade = nil
    end
end

return sysDlgLayer
