-- Stands in for the game's debug overlay: shows how much memory the scripts use.
DEBUG_LT = {}

local ABOVE_EVERYTHING = 2 ^ 20

function DEBUG_LT:init(scene, decimals)
    local label = Label.new("", 20)
    label:setAnchor(0, 0)
    label:setPosition(8, 8)
    scene:addChild(label, ABOVE_EVERYTHING)
    self.label = label

    local format = "Lua memory: %." .. decimals .. "f MiB"
    Director.everyFrame(function()
        label:setText(format:format(collectgarbage("count") / 1024))
        return self.label == label
    end)
end

function DEBUG_LT:Destroy()
    if self.label then
        self.label:removeFromParent()
        self.label = nil
    end
end
