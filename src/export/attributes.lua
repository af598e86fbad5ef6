-- An element keeps only the attributes that describe it, whoever wrote them
-- (Markdown's {...} or raw HTML): no handler, style, beacon (ping), hidden
-- text, lazy or alternative source. A link's address follows the link rule,
-- an image's source the image rules.

local links = require("links")

local attributes = {}

local plain = {}
for name in ("id class lang dir title alt width height"):gmatch("%S+") do
  plain[name] = true
end

local function is_image_source(value)
  local lower = value:lower()
  return lower:match("^https?:") ~= nil or lower:match("^data:") ~= nil
end

-- value: the attribute's text, or true for a name alone.
function attributes.is_allowed(name, value)
  name = name:lower()
  if plain[name] then
    return true
  elseif name == "href" then
    return type(value) == "string" and links.is_expected_target(value)
  elseif name == "src" then
    return type(value) == "string" and is_image_source(value)
  end
  return false
end

local function allowed_only(element)
  local kept = {}
  local changed = false
  for _, attribute in ipairs(element.attributes) do
    if attributes.is_allowed(attribute[1], attribute[2]) then
      table.insert(kept, attribute)
    else
      changed = true
    end
  end
  if changed then
    element.attributes = kept
    return element
  end
  return nil
end

attributes.Div = allowed_only
attributes.Span = allowed_only
attributes.Header = allowed_only
attributes.Code = allowed_only
attributes.CodeBlock = allowed_only
attributes.Link = allowed_only
attributes.Image = allowed_only

return attributes
