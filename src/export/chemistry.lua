-- Word and HTML math knows no chemistry: a formula's \ce{...} would show as
-- its TeX. Each one whose content is of the common forms (formulas, charges,
-- states, coefficients, arrows, hydrates) is rewritten into plain math:
-- \ce{N2 + 3H2 <=> 2NH3} becomes
-- \text{N}_{2} + 3\,\text{H}_{2} \rightleftharpoons 2\,\text{NH}_{3}.
-- Anything else is left as it was. The PDF's engine has mhchem and needs none of this.

local symbols = {
  ["->"] = "\\rightarrow",
  ["<-"] = "\\leftarrow",
  ["<->"] = "\\leftrightarrow",
  ["<=>"] = "\\rightleftharpoons",
  ["<=>>"] = "\\rightleftharpoons",
  ["<<=>"] = "\\rightleftharpoons",
  ["="] = "=",
  ["+"] = "+",
  ["^"] = "\\uparrow",
  ["v"] = "\\downarrow",
  ["e-"] = "\\text{e}^{-}",
}

local states = { ["(s)"] = true, ["(l)"] = true, ["(g)"] = true, ["(aq)"] = true }

-- A charge written after "^" or at a species' end: "2-", "+", "{3+}".
local function charge(text)
  local bare = text:match("^{([%d]*[+-])}$") or text:match("^([%d]*[+-])$")
  return bare and ("^{" .. bare .. "}") or nil
end

-- One species without its coefficient: element symbols, groups in brackets,
-- counts as subscripts, a charge, a state. Nil when it is something else.
-- Letters go into \text{...} runs, so a reader sets "CaCO" as one upright
-- word rather than four letters apart.
local function species(text)
  local out, letters, at = {}, "", 1
  local function letter(piece)
    letters = letters .. piece
  end
  local function script(piece)
    if letters ~= "" then
      out[#out + 1] = "\\text{" .. letters .. "}"
      letters = ""
    end
    out[#out + 1] = piece
  end
  while at <= #text do
    local rest = text:sub(at)
    local state = rest:match("^%(%a%a?%)$")
    local element = rest:match("^%u%l?")
    local count = rest:match("^%d+")
    local bracket = rest:match("^[%(%)%[%]]")
    local hydrate = rest:match("^[%*%.]")
    local after_hydrate = at > 1 and text:sub(at - 1, at - 1):match("[%*%.]")
    if state and states[state] then
      letter(state)
      at = #text + 1
    elseif rest:sub(1, 1) == "^" then
      local superscript = charge(rest:sub(2))
      if not superscript then return nil end
      script(superscript)
      at = #text + 1
    elseif rest:match("^%d*[+-]$") and at > 1 then
      script(charge(rest))
      at = #text + 1
    elseif element then
      letter(element)
      at = at + #element
    elseif count and at > 1 and not after_hydrate then
      script("_{" .. count .. "}")
      at = at + #count
    elseif count then
      -- the count of a hydrate's water: "CuSO4*5H2O"
      letter(count)
      at = at + #count
    elseif bracket then
      letter(bracket)
      at = at + 1
    elseif hydrate then
      script("\\cdot ")
      at = at + 1
    else
      return nil
    end
  end
  script("")
  return table.concat(out)
end

-- A term of the reaction: an arrow, a plus or an electron, or a species with its coefficient.
local function term(text)
  if symbols[text] then return symbols[text] end
  local coefficient, rest = text:match("^(%d+/?%d*)(%u.*)$")
  if not coefficient then coefficient, rest = "", text end
  local formula = species(rest)
  if not formula then return nil end
  return coefficient == "" and formula or (coefficient .. "\\," .. formula)
end

local function plain_math(content)
  local terms = {}
  for word in content:gmatch("%S+") do
    local rewritten = term(word)
    if not rewritten then return nil end
    terms[#terms + 1] = rewritten
  end
  if #terms == 0 then return nil end
  return table.concat(terms, " ")
end

-- Every \ce{...} in the formula, its braces balanced, rewritten where it can be.
local function rewrite(tex)
  local out, at, changed = {}, 1, false
  while true do
    local start, open = tex:find("\\ce%s*{", at)
    if not start then break end
    local depth, stop = 1, open
    while depth > 0 and stop < #tex do
      stop = stop + 1
      local c = tex:sub(stop, stop)
      if c == "{" then depth = depth + 1 elseif c == "}" then depth = depth - 1 end
    end
    if depth > 0 then break end
    local rewritten = plain_math(tex:sub(open + 1, stop - 1))
    out[#out + 1] = tex:sub(at, start - 1)
    out[#out + 1] = rewritten and ("{" .. rewritten .. "}") or tex:sub(start, stop)
    changed = changed or rewritten ~= nil
    at = stop + 1
  end
  out[#out + 1] = tex:sub(at)
  return changed and table.concat(out) or nil
end

function Math(math)
  local tex = rewrite(math.text)
  if tex then
    math.text = tex
    return math
  end
end
