-- A table's columns, in the PDF engine's own table (longtable), are as wide
-- as their widest cells only from a second engine run on: the first sets the
-- header by itself, squeezed over columns it does not yet know. A second run
-- of the whole document for every answer with a table is costly, so each
-- table is written here with every column measured in the same run
-- (\plumadeMeasure, \plumadeFitColumns and \plumadeColumn, defined in the
-- PDF's header): the first run sets it right.
--
-- A table this cannot measure (a cell spanning several, or holding blocks
-- other than text) is left to the converter and the engine is asked for its
-- second run. Widths the answer's dashes suggest give way to the measured
-- ones: a column of numbers need not take a third of the page.

local SECOND_RUN = "\\typeout{Plumade: table widths settle on the next run.}"

local ALIGNMENTS = {
  AlignLeft = "\\raggedright",
  AlignDefault = "\\raggedright",
  AlignRight = "\\raggedleft",
  AlignCenter = "\\centering",
}

local rewritten = false

local function latex(inlines)
  local written = pandoc.write(pandoc.Pandoc({ pandoc.Plain(inlines) }), "latex")
  return (written:gsub("%s+$", ""))
end

-- The rows under the header: each body's own head rows and rows, then the foot's.
local function body_rows(tbl)
  local rows = {}
  for _, body in ipairs(tbl.bodies) do
    for _, row in ipairs(body.head) do
      rows[#rows + 1] = row
    end
    for _, row in ipairs(body.body) do
      rows[#rows + 1] = row
    end
  end
  for _, row in ipairs(tbl.foot.rows) do
    rows[#rows + 1] = row
  end
  return rows
end

-- Every row of the table, the header's first.
local function all_rows(tbl)
  local rows = {}
  for _, row in ipairs(tbl.head.rows) do
    rows[#rows + 1] = row
  end
  for _, row in ipairs(body_rows(tbl)) do
    rows[#rows + 1] = row
  end
  return rows
end

local function measurable(tbl)
  for _, row in ipairs(all_rows(tbl)) do
    if #row.cells ~= #tbl.colspecs then
      return false
    end
    for _, cell in ipairs(row.cells) do
      if cell.row_span ~= 1 or cell.col_span ~= 1 or #cell.contents > 1 then
        return false
      end
      local block = cell.contents[1]
      if block and block.t ~= "Plain" and block.t ~= "Para" then
        return false
      end
    end
  end
  return true
end

local function cell_inlines(cell)
  local block = cell.contents[1]
  return block and block.content or pandoc.List()
end

-- Each line of a cell is measured alone; a note adds only its mark.
local function measurements(column, inlines)
  local without_notes = pandoc.Plain(inlines):walk({ Note = function() return {} end }).content
  local out, line = {}, pandoc.List()
  local function flush()
    out[#out + 1] = "\\plumadeMeasure{" .. column .. "}{" .. latex(line) .. "}"
    line = pandoc.List()
  end
  for _, inline in ipairs(without_notes) do
    if inline.t == "LineBreak" then
      flush()
    else
      line:insert(inline)
    end
  end
  flush()
  return table.concat(out, "\n")
end

-- In a table "\\" ends the row; a line break inside a cell is "\newline".
local CELL_LINE_BREAK = { LineBreak = function() return pandoc.RawInline("latex", "\\newline{}") end }

local function row_latex(row)
  local cells = {}
  for i, cell in ipairs(row.cells) do
    cells[i] = latex(pandoc.Plain(cell_inlines(cell)):walk(CELL_LINE_BREAK).content)
  end
  return table.concat(cells, " & ") .. " \\\\"
end

local function rows_latex(rows)
  local lines = {}
  for _, row in ipairs(rows) do
    lines[#lines + 1] = row_latex(row)
  end
  return table.concat(lines, "\n")
end

function Table(tbl)
  if not measurable(tbl) then
    return { pandoc.RawBlock("latex", SECOND_RUN), tbl }
  end
  local columns = #tbl.colspecs
  local out = { "\\plumadeTableStart{" .. columns .. "}" }
  for _, row in ipairs(all_rows(tbl)) do
    for i, cell in ipairs(row.cells) do
      out[#out + 1] = measurements(i, cell_inlines(cell))
    end
  end
  out[#out + 1] = "\\plumadeFitColumns"

  local preamble = {}
  for i, colspec in ipairs(tbl.colspecs) do
    preamble[i] = ">{" .. ALIGNMENTS[colspec[1]] .. "\\arraybackslash}p{\\plumadeColumn{" .. i .. "}}"
  end
  out[#out + 1] = "\\begin{longtable}[]{@{}" .. table.concat(preamble) .. "@{}}"

  local caption = pandoc.utils.blocks_to_inlines(tbl.caption.long)
  local head = { "\\toprule" }
  if #tbl.head.rows > 0 then
    head = { "\\toprule", rows_latex(tbl.head.rows), "\\midrule" }
  end
  if #caption > 0 then
    -- The caption on the first page only; later pages repeat the header.
    out[#out + 1] = "\\caption{" .. latex(caption) .. "}\\tabularnewline"
    out[#out + 1] = table.concat(head, "\n")
    out[#out + 1] = "\\endfirsthead"
  end
  out[#out + 1] = table.concat(head, "\n")
  out[#out + 1] = "\\endhead"

  local body = body_rows(tbl)
  if #body > 0 then
    out[#out + 1] = rows_latex(body)
  end
  out[#out + 1] = "\\bottomrule"
  out[#out + 1] = "\\end{longtable}"
  rewritten = true
  return pandoc.RawBlock("latex", table.concat(out, "\n"))
end

-- The template loads the table packages only for a document it sees a table
-- in. Meta comes after the blocks, and unlike the whole document costs nothing
-- to hand over.
function Meta(meta)
  if rewritten then
    meta.tables = true
    return meta
  end
end
