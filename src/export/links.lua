-- A link goes only where its reader expects a link to go: a web page, a mail
-- address or a place in the document itself. Any other target (a program to
-- run, a local file, a script, a relative path, a share) could hide behind
-- its text, and a PDF viewer may act on it on a click: such a link becomes
-- its text.

local links = {}

function links.is_expected_target(target)
  local lower = target:lower()
  return lower:match("^https?:") ~= nil or lower:match("^mailto:") ~= nil or target:sub(1, 1) == "#"
end

function links.Link(link)
  if links.is_expected_target(link.target) then
    return nil
  end
  return link.content
end

return links
