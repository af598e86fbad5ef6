-- The answers Plumade converts are untrusted text: an image whose source is a
-- local path must not make the converter read that file into the document.
-- Such an image becomes its description; web and data images stay.

local function is_remote(src)
  local lower = src:lower()
  return lower:match("^https?://") ~= nil or lower:match("^data:") ~= nil
end

function Image(image)
  if is_remote(image.src) then
    return nil
  end
  return image.caption
end
