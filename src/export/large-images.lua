-- An image written into the answer as data can declare any size in a few
-- bytes, and whatever draws it then holds every pixel in memory. A data image
-- whose header (PNG, JPEG, GIF or BMP, whatever type it claims) declares over
-- 25 megapixels becomes its description, and so does one that claims one of
-- those types but has no size to read; other data images stay.

local MAX_PIXELS = 25000000
-- Enough of the image to reach a JPEG's size behind large metadata.
local HEADER_BYTES = 256 * 1024

local BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
local base64_values = {}
for i = 1, #BASE64 do
  base64_values[BASE64:byte(i)] = i - 1
end

local function base64_start(text, bytes)
  local out = {}
  local bits, count = 0, 0
  for i = 1, #text do
    local value = base64_values[text:byte(i)]
    if value then
      bits = (bits << 6) | value
      count = count + 6
      if count >= 8 then
        count = count - 8
        table.insert(out, string.char((bits >> count) & 0xFF))
        if #out >= bytes then
          break
        end
      end
    elseif text:sub(i, i) == "=" then
      break
    end
  end
  return table.concat(out)
end

local function percent_decoded(text)
  return (text:gsub("%%(%x%x)", function(hex) return string.char(tonumber(hex, 16)) end))
end

local function big_endian(bytes, at, length)
  local value = 0
  for i = at, at + length - 1 do
    value = value * 256 + bytes:byte(i)
  end
  return value
end

local function little_endian(bytes, at, length)
  local value = 0
  for i = at + length - 1, at, -1 do
    value = value * 256 + bytes:byte(i)
  end
  return value
end

-- Width and height from a JPEG's first frame header.
local function jpeg_size(bytes)
  local at = 3
  while at + 8 <= #bytes do
    if bytes:byte(at) ~= 0xFF then
      return nil
    end
    local marker = bytes:byte(at + 1)
    if marker >= 0xC0 and marker <= 0xCF and marker ~= 0xC4 and marker ~= 0xC8 and marker ~= 0xCC then
      return big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2)
    end
    at = at + 2 + big_endian(bytes, at + 2, 2)
  end
  return nil
end

-- Width and height read from the header, or nil.
local function declared_size(bytes)
  if bytes:sub(1, 8) == "\137PNG\r\n\26\n" and #bytes >= 24 then
    return big_endian(bytes, 17, 4), big_endian(bytes, 21, 4)
  elseif bytes:sub(1, 2) == "\255\216" then
    return jpeg_size(bytes)
  elseif bytes:sub(1, 3) == "GIF" and #bytes >= 10 then
    return little_endian(bytes, 7, 2), little_endian(bytes, 9, 2)
  elseif bytes:sub(1, 2) == "BM" and #bytes >= 26 then
    local height = little_endian(bytes, 23, 4)
    if height >= 0x80000000 then
      height = 0x100000000 - height
    end
    return little_endian(bytes, 19, 4), height
  end
  return nil
end

local checked_types = { png = true, jpeg = true, jpg = true, gif = true, bmp = true }

function Image(image)
  local kind, encoding, payload = image.src:match("^[Dd][Aa][Tt][Aa]:([^,;]*)([^,]*),(.*)$")
  if not kind then
    return nil
  end
  local bytes
  if encoding:lower():find(";base64", 1, true) then
    bytes = base64_start(payload:sub(1, HEADER_BYTES * 4 // 3 + 4), HEADER_BYTES)
  else
    bytes = percent_decoded(payload:sub(1, HEADER_BYTES * 3))
  end
  local width, height = declared_size(bytes)
  local described
  if width and height then
    described = width * height > MAX_PIXELS
  else
    described = checked_types[kind:lower():match("^image/(.*)") or ""] ~= nil
  end
  if described then
    return image.caption
  end
  return nil
end
