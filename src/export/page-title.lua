-- The HTML page's title comes in PLUMADE_PAGE_TITLE and is taken as plain
-- text, whatever it says ("true" included).
function Meta(meta)
  local title = os.getenv("PLUMADE_PAGE_TITLE")
  if title then
    meta.pagetitle = pandoc.MetaString(title)
  end
  return meta
end
