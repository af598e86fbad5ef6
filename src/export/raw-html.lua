-- An answer's raw HTML stays only when it is harmless: a few tags for text,
-- with plain attributes, links to the web or to mail, images from the web or
-- data. Anything else (a refresh, a base, a form, a frame, a style, a script)
-- shows as the text that was written; comments go. Divs and spans, and every
-- element an answer can give attributes, keep no event handlers and no style.

local tags = {}
for name in ("br sup sub kbd mark small b i u s details summary span div img a"):gmatch("%S+") do
  tags[name] = true
end

local common_attributes = { class = true, id = true, title = true, lang = true, dir = true }
local tag_attributes = {
  img = { src = { "http:", "https:", "data:" }, alt = true, width = true, height = true },
  a = { href = { "http:", "https:", "mailto:" } },
  details = { open = true },
}

local function starts_with_any(value, prefixes)
  local lower = value:lower()
  for _, prefix in ipairs(prefixes) do
    if lower:sub(1, #prefix) == prefix then
      return true
    end
  end
  return false
end

-- The attributes of a tag as name and value pairs (true for a bare name),
-- or nil when they cannot be read.
local function attributes_of(text)
  local list = {}
  local at = 1
  while true do
    at = select(2, text:find("^%s*", at)) + 1
    if at > #text then
      return list
    end
    local name = text:match("^[^%s\"'>/=]+", at)
    if not name then
      return nil
    end
    at = at + #name
    local value = true
    local equals = select(2, text:find("^%s*=%s*", at))
    if equals then
      at = equals + 1
      local quote = text:sub(at, at)
      if quote == '"' or quote == "'" then
        local close = text:find(quote, at + 1, true)
        if not close then
          return nil
        end
        value = text:sub(at + 1, close - 1)
        at = close + 1
      else
        value = text:match("^[^%s\"'=<>`]+", at)
        if not value then
          return nil
        end
        at = at + #value
      end
    end
    table.insert(list, { name:lower(), value })
  end
end

local function is_allowed_attribute(tag, name, value)
  if common_attributes[name] then
    return true
  end
  local rule = tag_attributes[tag] and tag_attributes[tag][name]
  if type(rule) == "table" then
    return type(value) == "string" and starts_with_any(value, rule)
  end
  return rule == true
end

local function is_harmless_tag(text)
  local closing, name, rest = text:match("^<(/?)(%a%w*)(.-)/?>$")
  if not name then
    return false
  end
  name = name:lower()
  if not tags[name] then
    return false
  end
  local attributes = attributes_of(rest)
  if not attributes or (closing == "/" and #attributes > 0) then
    return false
  end
  for _, attribute in ipairs(attributes) do
    if not is_allowed_attribute(name, attribute[1], attribute[2]) then
      return false
    end
  end
  return true
end

local function is_comment(text)
  return text:match("^%s*<!%-%-.-%-%->%s*$") ~= nil
end

-- Every tag of a block harmless, the text between them plain.
local function is_harmless_block(text)
  for tag in text:gmatch("<[^>]*>") do
    if not is_harmless_tag(tag) then
      return false
    end
  end
  return true
end

-- A filter for raw HTML: kept when harmless, else shown as the text it was
-- (inline as words, a block as code); comments go.
local function raw_html(is_harmless, as_text)
  return function(raw)
    if raw.format ~= "html" then
      return nil
    end
    if is_comment(raw.text) then
      return {}
    end
    if is_harmless(raw.text) then
      return raw
    end
    return as_text(raw.text)
  end
end

RawInline = raw_html(is_harmless_tag, pandoc.Str)
RawBlock = raw_html(is_harmless_block, pandoc.CodeBlock)

-- Attributes an answer wrote on any element: no event handlers, no style.
local function without_active_attributes(element)
  local kept = {}
  local changed = false
  for _, attribute in ipairs(element.attributes) do
    local name = attribute[1]:lower()
    if name == "style" or name:sub(1, 2) == "on" then
      changed = true
    else
      table.insert(kept, attribute)
    end
  end
  if changed then
    element.attributes = kept
    return element
  end
  return nil
end

Div = without_active_attributes
Span = without_active_attributes
Header = without_active_attributes
Code = without_active_attributes
CodeBlock = without_active_attributes
Link = without_active_attributes
Image = without_active_attributes
