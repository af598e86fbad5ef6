-- The filters of the reading step, composed so that Pandoc starts one Lua
-- interpreter and walks the answer once for all of them. PLUMADE_READING
-- names the parts the answer can trigger (the program decides from the
-- Markdown); each part is a file beside this one that returns its filter
-- functions, under the names of the elements (or lists) they take. A part may
-- also hold helpers for other parts, under lower-case names.

local folder = PANDOC_SCRIPT_FILE:match("^(.*)/") or "."
for _, name in ipairs({ "links", "attributes", "local-images", "data-images", "raw-html" }) do
  package.preload[name] = function()
    return dofile(folder .. "/" .. name .. ".lua")
  end
end

-- A result the next function can take further: the same element, changed, or
-- a list given for a list.
local function same_kind(before, after)
  if type(before) == "userdata" then
    return type(after) == "userdata" and after.tag == before.tag
  end
  return type(after) == "table"
end

-- The functions in turn; nil when none changed anything, so an untouched
-- element is never read back.
local function in_turn(functions)
  return function(element)
    local changed = false
    for _, take in ipairs(functions) do
      local result = take(element)
      if result ~= nil then
        if not same_kind(element, result) then
          return result
        end
        element = result
        changed = true
      end
    end
    if changed then
      return element
    end
    return nil
  end
end

local by_name = {}
local order = {}
for part in (os.getenv("PLUMADE_READING") or ""):gmatch("%S+") do
  for name, take in pairs(require(part)) do
    if type(take) == "function" and name:match("^%u") then
      if not by_name[name] then
        by_name[name] = {}
        table.insert(order, name)
      end
      table.insert(by_name[name], take)
    end
  end
end

local filter = {}
for _, name in ipairs(order) do
  filter[name] = in_turn(by_name[name])
end
return { filter }
