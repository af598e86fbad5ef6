-- The PDF engine lays words out left to right, each word shaped on its own:
-- a run of Arabic or Hebrew words would read in the wrong order. Each run is
-- marked \beginR ... \endR for TeX--XeT; punctuation at its end stays outside,
-- as in a left-to-right line.

local function is_rtl_code(code)
  return (code >= 0x0590 and code <= 0x08FF) or (code >= 0xFB1D and code <= 0xFDFF)
      or (code >= 0xFE70 and code <= 0xFEFC)
end

local function is_rtl_word(inline)
  if inline.t ~= "Str" then return false end
  for _, code in utf8.codes(inline.text) do
    if is_rtl_code(code) then return true end
  end
  return false
end

local function is_gap(inline)
  return inline.t == "Space" or inline.t == "SoftBreak"
end

local function raw(text)
  return pandoc.RawInline("latex", text)
end

-- The last word of a run without its trailing ASCII punctuation, and that punctuation.
local function split_tail(word)
  local body, tail = word.text:match("^(.-)(%p*)$")
  if tail == "" or body == "" then return word, nil end
  return pandoc.Str(body), pandoc.Str(tail)
end

function Inlines(inlines)
  local result = pandoc.List()
  local i = 1
  while i <= #inlines do
    if is_rtl_word(inlines[i]) then
      local last = i
      local j = i + 1
      while j <= #inlines and (is_gap(inlines[j]) or is_rtl_word(inlines[j])) do
        if is_rtl_word(inlines[j]) then last = j end
        j = j + 1
      end
      result:insert(raw("\\beginR{}"))
      for k = i, last - 1 do result:insert(inlines[k]) end
      local word, tail = split_tail(inlines[last])
      result:insert(word)
      result:insert(raw("\\endR{}"))
      if tail then result:insert(tail) end
      i = last + 1
    else
      result:insert(inlines[i])
      i = i + 1
    end
  end
  return result
end
