-- The PDF engine draws no colour. Before it runs, the export draws each emoji
-- of the answer from the colour emoji font into a picture, and lists them in
-- the working folder: the emoji's characters, a tab, the picture's file name.
-- Each listed emoji in the text is set as its picture, at the text's height
-- (\plumadeEmoji, defined in the PDF's header). Code keeps its characters.

local LIST = "plumade_export_emoji.txt"

local pictures, longest = {}, 0
local list = io.open(LIST, "rb")
if list then
  for line in list:lines() do
    -- The export names pictures by hex code points; nothing else reaches TeX.
    local emoji, name = line:match("^([^\t]+)\t(emoji[%-%x]+%.png)$")
    if emoji then
      pictures[emoji] = name
      longest = math.max(longest, utf8.len(emoji))
    end
  end
  list:close()
end

function Str(str)
  local text = str.text
  local starts = {}
  for at in utf8.codes(text) do
    starts[#starts + 1] = at
  end
  starts[#starts + 1] = #text + 1
  local out, pending, i = {}, 1, 1
  while i < #starts do
    local found = nil
    for length = math.min(longest, #starts - i), 1, -1 do
      local name = pictures[text:sub(starts[i], starts[i + length] - 1)]
      if name then
        found = { length = length, name = name }
        break
      end
    end
    if found then
      if starts[i] > pending then
        out[#out + 1] = pandoc.Str(text:sub(pending, starts[i] - 1))
      end
      out[#out + 1] = pandoc.RawInline("latex", "\\plumadeEmoji{" .. found.name .. "}")
      i = i + found.length
      pending = starts[i]
    else
      i = i + 1
    end
  end
  if #out == 0 then
    return nil
  end
  if pending <= #text then
    out[#out + 1] = pandoc.Str(text:sub(pending))
  end
  return out
end
