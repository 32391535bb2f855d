-- Stands in for the game. Start-up hands over to it once the start package is up to date.
GameStateManager = {}

local states = {}

function states.startUI(scene)
    local screen = Panel.new(SCREEN_SIZE)
    screen:setColor({ r = 24, g = 32, b = 48 })
    screen:setAnchor(0, 0)
    scene:addChild(screen)

    local title = Label.new("Tarnwick", 72)
    title:setPosition(SCREEN_SIZE.width / 2, SCREEN_SIZE.height / 2)
    screen:addChild(title)
end

function GameStateManager:init(scene)
    self.scene = scene
end

function GameStateManager:setGameState(state)
    states[state](self.scene)
end
