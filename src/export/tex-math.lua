-- The PDF engine runs the TeX of every formula, and TeX can do far more than
-- set math: read and attach files, write files, redefine anything. A formula
-- reaches it only when it holds nothing but math: known math commands and
-- environments, no "^^" escapes, and column repeats (an array's *{N}{...})
-- that stay small, since TeX builds every repeated column however many
-- there are. Any other formula is set as its code, and each one is reported
-- on standard error so the export can say so.

local REPORT = "plumade: formula shown as code\n"

local commands = {}
for name in ([[
  alpha beta gamma delta epsilon varepsilon zeta eta theta vartheta iota kappa varkappa lambda mu nu xi pi
  varpi rho varrho sigma varsigma tau upsilon phi varphi chi psi omega Gamma Delta Theta Lambda Xi Pi Sigma
  Upsilon Phi Psi Omega aleph beth gimel daleth
  pm mp times div cdot ast star circ bullet oplus ominus otimes oslash odot cap cup sqcap sqcup vee wedge land
  lor setminus smallsetminus wr amalg dagger ddagger bigcirc diamond triangleleft triangleright bigtriangleup
  bigtriangledown uplus boxplus boxminus boxtimes boxdot ltimes rtimes
  le leq ge geq ne neq equiv approx approxeq sim simeq cong propto ll gg lll ggg subset supset subseteq
  supseteq subsetneq supsetneq in ni notin owns mid nmid parallel nparallel perp models vdash dashv vDash
  Vdash prec succ preceq succeq asymp doteq bowtie lesssim gtrsim leqslant geqslant leqq geqq nless ngtr nleq
  ngeq sqsubset sqsupset sqsubseteq sqsupseteq smile frown triangleq therefore because not
  to gets rightarrow leftarrow Rightarrow Leftarrow leftrightarrow Leftrightarrow longrightarrow longleftarrow
  Longrightarrow Longleftarrow longleftrightarrow Longleftrightarrow mapsto longmapsto implies impliedby iff
  uparrow downarrow Uparrow Downarrow updownarrow Updownarrow nearrow searrow swarrow nwarrow hookrightarrow
  hookleftarrow rightharpoonup rightharpoondown leftharpoonup leftharpoondown rightleftharpoons leadsto
  xrightarrow xleftarrow
  infty partial nabla forall exists nexists neg lnot emptyset varnothing ell hbar hslash Re Im wp angle
  measuredangle triangle square blacksquare Box clubsuit diamondsuit heartsuit spadesuit flat natural sharp
  top bot prime backprime surd checkmark dag ddag S P ldots cdots vdots ddots dots dotsc dotsb dotsm dotsi
  colon imath jmath
  sum prod coprod int iint iiint oint bigcup bigcap bigoplus bigotimes bigodot bigvee bigwedge bigsqcup
  biguplus lim liminf limsup sup inf max min arg det dim exp gcd hom ker lg ln log Pr sin cos tan cot sec csc
  arcsin arccos arctan sinh cosh tanh coth deg
  frac dfrac tfrac cfrac sqrt binom dbinom tbinom choose over atop overline underline overbrace underbrace
  overrightarrow overleftarrow overleftrightarrow underrightarrow underleftarrow widehat widetilde hat check
  tilde acute grave dot ddot dddot breve bar vec mathring stackrel overset underset boxed substack phantom
  vphantom hphantom smash operatorname tag notag nonumber label eqref ref
  left right middle big Big bigg Bigg bigl bigr Bigl Bigr biggl biggr Biggl Biggr langle rangle lfloor
  rfloor lceil rceil lvert rvert lVert rVert vert Vert backslash lbrace rbrace lbrack rbrack
  mathbf mathrm mathit mathcal mathbb mathfrak mathsf mathtt mathscr mathnormal boldsymbol pmb symbf symrm
  symit text textbf textit textrm textsf texttt textnormal mbox rm bf it sf tt cal
  displaystyle textstyle scriptstyle scriptscriptstyle limits nolimits mathop mathrel mathbin mathord
  mathopen mathclose mathpunct mathinner
  quad qquad enspace thinspace medspace thickspace negthinspace negmedspace negthickspace hspace
  bmod pmod pod mod hline ce pu
]]):gmatch("%S+") do
  commands[name] = true
end

local environments = {}
for name in ([[
  matrix pmatrix bmatrix Bmatrix vmatrix Vmatrix smallmatrix cases aligned alignedat gathered split array
  subarray
]]):gmatch("%S+") do
  environments[name] = true
end

-- The control symbols that only space or escape a character.
local symbols = {}
for symbol in (",;:! \\{}|#%&_$>\n"):gmatch(".") do
  symbols[symbol] = true
end

-- TeX's letters: XeTeX counts every non-ASCII letter as one, so any byte of a
-- multi-byte character continues a command's name.
local function is_letter(byte)
  return (byte >= 65 and byte <= 90) or (byte >= 97 and byte <= 122) or byte >= 128
end

-- The most columns that repeats, nested ones multiplied, may make.
local MAX_REPEATED_COLUMNS = 99

-- Every *{N}{...} repeat with at most two digits, and the repeats nested in
-- one another making at most MAX_REPEATED_COLUMNS together.
local function has_small_repeats(tex)
  local open_repeats = {} -- for each repeat whose body is open: where it ends, the columns outside it
  local columns = 1
  local depth = 0
  local at = 1
  while at <= #tex do
    local digits, body = tex:match("^%*%s*{%s*(%d+)%s*}%s*{()", at)
    if digits then
      if #digits > 2 then
        return false
      end
      table.insert(open_repeats, { depth = depth + 1, columns = columns })
      columns = columns * tonumber(digits)
      if columns > MAX_REPEATED_COLUMNS then
        return false
      end
      depth = depth + 1
      at = body
    else
      local c = tex:sub(at, at)
      if c == "\\" then
        at = at + 1 -- an escaped brace counts for nothing
      elseif c == "{" then
        depth = depth + 1
      elseif c == "}" then
        local last = open_repeats[#open_repeats]
        if last and last.depth == depth then
          columns = last.columns
          table.remove(open_repeats)
        end
        depth = depth - 1
      end
      at = at + 1
    end
  end
  return true
end

local function is_math_only(tex)
  if tex:find("^^", 1, true) or not has_small_repeats(tex) then
    return false
  end
  local at = 1
  while true do
    local slash = tex:find("\\", at, true)
    if not slash then
      return true
    end
    local stop = slash + 1
    while stop <= #tex and is_letter(tex:byte(stop)) do
      stop = stop + 1
    end
    if stop == slash + 1 then
      if not symbols[tex:sub(stop, stop)] then
        return false
      end
      at = stop + 1
    else
      local name = tex:sub(slash + 1, stop - 1)
      if name == "begin" or name == "end" then
        local environment, after = tex:match("^%s*{(%a+%*?)}()", stop)
        if not environment or not environments[environment] then
          return false
        end
        stop = after
      elseif not commands[name] then
        return false
      end
      at = stop
    end
  end
end

function Math(math)
  if is_math_only(math.text) then
    return nil
  end
  io.stderr:write(REPORT)
  return pandoc.Code(math.text)
end
