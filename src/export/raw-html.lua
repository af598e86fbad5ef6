-- An answer's raw HTML stays only when it is harmless: a few tags for text,
-- each with its closing tag in the same paragraph (or, for tags standing as
-- blocks, among the same blocks), with only the attributes an element may
-- keep. Anything else (a refresh, a base, a form, a frame, a style, a script,
-- a link or a <details> left open to swallow the rest of the page) shows as
-- the text that was written; comments go. Line breaks, subscripts and
-- superscripts become the document's own, so every format shows them.

local attributes = require("attributes")

local raw_html = {}

local tags = {}
for name in ("br sup sub kbd mark small b i u s details summary span div img a"):gmatch("%S+") do
  tags[name] = true
end
-- The tags that stand alone, without a closing tag.
local void = { br = true, img = true }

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

-- A harmless tag as its name, whether it closes, and whether it stands
-- alone; nil for anything else.
local function harmless_tag(text)
  local closing, name, rest, self_closing = text:match("^<(/?)(%a%w*)(.-)(/?)>$")
  if not name then
    return nil
  end
  name = name:lower()
  if not tags[name] then
    return nil
  end
  -- A browser reads <a/> as an opening tag: only the void tags may close themselves.
  if self_closing == "/" and (closing == "/" or not void[name]) then
    return nil
  end
  local list = attributes_of(rest)
  if not list or (closing == "/" and #list > 0) then
    return nil
  end
  for _, attribute in ipairs(list) do
    if not attributes.is_allowed(attribute[1], attribute[2]) then
      return nil
    end
  end
  return { name = name, closing = closing == "/", alone = void[name] == true }
end

local function is_comment(text)
  return text:match("^%s*<!%-%-.-%-%->%s*$") ~= nil
end

-- Pairs each opening tag with the closing tag of the same name that ends it,
-- nesting kept: tags is a list of { name, closing, alone }; gives, by
-- position, the position of each matched tag's partner.
local function partners(tags_in_order)
  local partner = {}
  local open = {}
  for position, tag in ipairs(tags_in_order) do
    if tag.alone then
      partner[position] = position
    elseif not tag.closing then
      table.insert(open, position)
    elseif #open > 0 and tags_in_order[open[#open]].name == tag.name then
      local opening = table.remove(open)
      partner[opening] = position
      partner[position] = opening
    end
  end
  return partner
end

-- The raw HTML of one list: each element's tag by its index ("comment" for
-- a comment, "text" for anything but a harmless tag), and each matched tag's
-- partner by its index; nil when the list holds no raw HTML.
local function tags_and_partners(list, raw_tag, tag_of)
  local found, indices, in_order = {}, {}, {}
  for index, element in ipairs(list) do
    if element.tag == raw_tag and element.format == "html" then
      local tag = is_comment(element.text) and "comment" or tag_of(element.text) or "text"
      found[index] = tag
      if type(tag) == "table" then
        table.insert(indices, index)
        table.insert(in_order, tag)
      end
    end
  end
  if next(found) == nil then
    return nil
  end
  local partner = {}
  for position, other in pairs(partners(in_order)) do
    partner[indices[position]] = indices[other]
  end
  return found, partner
end

-- An inline list: a tag without its partner shows as text, <br> becomes a
-- line break, <sub> and <sup> with what they hold become sub- and
-- superscript.
function raw_html.Inlines(inlines)
  local found, partner = tags_and_partners(inlines, "RawInline", harmless_tag)
  if not found then
    return nil
  end
  local function build(from, to)
    local result = pandoc.List()
    local index = from
    while index <= to do
      local element, tag = inlines[index], found[index]
      local next_index = index + 1
      if tag == "comment" then
        -- dropped
      elseif tag == nil then
        result:insert(element)
      elseif not partner[index] then
        result:insert(pandoc.Str(element.text))
      elseif tag.name == "br" then
        result:insert(pandoc.LineBreak())
      elseif (tag.name == "sub" or tag.name == "sup") and not tag.closing and not tag.alone then
        local inner = build(index + 1, partner[index] - 1)
        result:insert(tag.name == "sub" and pandoc.Subscript(inner) or pandoc.Superscript(inner))
        next_index = partner[index] + 1
      else
        result:insert(element)
      end
      index = next_index
    end
    return result
  end
  return build(1, #inlines)
end

-- The tag of a raw block standing for one tag; a block holding several
-- stays only when they all close within it (then it needs no partner).
local function block_tag(text)
  local in_order = {}
  for text_of_tag in text:gmatch("<[^>]*>") do
    local tag = harmless_tag(text_of_tag)
    if not tag then
      return nil
    end
    table.insert(in_order, tag)
  end
  if #in_order == 0 then
    return nil
  elseif #in_order == 1 then
    return in_order[1]
  end
  local partner = partners(in_order)
  for position = 1, #in_order do
    if not partner[position] then
      return nil
    end
  end
  return { name = "", closing = false, alone = true }
end

-- A block list: a raw block whose tag has no partner among the blocks, or
-- that holds anything but harmless tags, shows as the text it was.
function raw_html.Blocks(blocks)
  local found, partner = tags_and_partners(blocks, "RawBlock", block_tag)
  if not found then
    return nil
  end
  local result = pandoc.List()
  for index, block in ipairs(blocks) do
    local tag = found[index]
    if tag == nil or (tag ~= "comment" and partner[index]) then
      result:insert(block)
    elseif tag ~= "comment" then
      result:insert(pandoc.CodeBlock(block.text))
    end
  end
  return result
end

return raw_html
