-- The answers Plumade converts are untrusted text: an image must not make the
-- converter read a local file or reach an address into the document. A local
-- image becomes its description; a web image too, except in an HTML page
-- (which the browser loads like any page) or when the user allowed fetching.
-- Data images stay (what data-images.lua leaves of them).

local keep_web_images = FORMAT:match("html") ~= nil or os.getenv("PLUMADE_REMOTE_IMAGES") == "allow"

local function is_data(src)
  return src:lower():match("^data:") ~= nil
end

local function is_web(src)
  return src:lower():match("^https?://") ~= nil
end

return {
  Image = function(image)
    if is_data(image.src) or (keep_web_images and is_web(image.src)) then
      return nil
    end
    return image.caption
  end,
}
