-- An image written into the answer as data can declare any size in a few
-- bytes, and whatever draws it then holds every pixel in memory. A data image
-- whose header (PNG, JPEG, GIF or BMP, whatever type it claims) declares over
-- 25 megapixels becomes its description, and so does one that claims one of
-- those types but has no size to read; other data images stay.
-- The PDF engine draws PNG and JPEG alone (a GIF, an SVG, a PDF or an EPS
-- stops it with "Cannot determine size of graphic"), and stops too on a
-- picture whose file is broken: for a PDF, a data image stays only when its
-- type is PNG or JPEG, its bytes are of that type and their structure holds.

local MAX_PIXELS = 25000000
-- Enough of the image to reach a JPEG's size behind large metadata.
local HEADER_BYTES = 256 * 1024

local BASE64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
local base64_values = {}
for i = 1, #BASE64 do
  base64_values[BASE64:byte(i)] = i - 1
end

-- Bytes gathered as numbers, turned into text a few thousand at a time: a
-- whole image one string per byte would take many times its size.
local PIECE_BYTES = 4096

-- The first bytes of base64 text, at most the given count.
local function base64_start(text, bytes)
  local pieces, piece = {}, {}
  local decoded = 0
  local bits, count = 0, 0
  for i = 1, #text do
    local value = base64_values[text:byte(i)]
    if value then
      bits = ((bits << 6) | value) & 0xFFFFFF
      count = count + 6
      if count >= 8 then
        count = count - 8
        piece[#piece + 1] = (bits >> count) & 0xFF
        decoded = decoded + 1
        if #piece == PIECE_BYTES then
          pieces[#pieces + 1] = string.char(table.unpack(piece))
          piece = {}
        end
        if decoded >= bytes then
          break
        end
      end
    elseif text:sub(i, i) == "=" then
      break
    end
  end
  pieces[#pieces + 1] = string.char(table.unpack(piece))
  return table.concat(pieces)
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

local for_pdf_engine = os.getenv("PLUMADE_TARGET") == "pdf"

local crc_table = {}
for n = 0, 255 do
  local c = n
  for _ = 1, 8 do
    if c & 1 == 1 then
      c = 0xEDB88320 ~ (c >> 1)
    else
      c = c >> 1
    end
  end
  crc_table[n] = c
end

local function crc32(bytes, from, to)
  local c = 0xFFFFFFFF
  for i = from, to do
    c = crc_table[(c ~ bytes:byte(i)) & 0xFF] ~ (c >> 8)
  end
  return c ~ 0xFFFFFFFF
end

-- The bit depths each PNG colour type allows.
local png_depths = {
  [0] = { [1] = true, [2] = true, [4] = true, [8] = true, [16] = true },
  [2] = { [8] = true, [16] = true },
  [3] = { [1] = true, [2] = true, [4] = true, [8] = true },
  [4] = { [8] = true, [16] = true },
  [6] = { [8] = true, [16] = true },
}

local function is_sound_png_header(bytes, at, length)
  if length ~= 13 then
    return false
  end
  local depths = png_depths[bytes:byte(at + 9)]
  return big_endian(bytes, at, 4) > 0 and big_endian(bytes, at + 4, 4) > 0 and depths ~= nil
      and depths[bytes:byte(at + 8)] == true and bytes:byte(at + 10) == 0 and bytes:byte(at + 11) == 0
      and bytes:byte(at + 12) <= 1
end

-- Every chunk whole with its checksum, the header first and sound, a palette
-- before the pixels where the colour type needs one, the pixels starting
-- with a zlib header, the end chunk last.
local function is_whole_png(bytes)
  local at = 9
  local palette_needed, palette, pixels = false, false, false
  while at + 11 <= #bytes do
    local length = big_endian(bytes, at, 4)
    local kind = bytes:sub(at + 4, at + 7)
    local last = at + 7 + length
    if last + 4 > #bytes or crc32(bytes, at + 4, last) ~= big_endian(bytes, last + 1, 4) then
      return false
    end
    if (at == 9) ~= (kind == "IHDR") then
      return false
    end
    if kind == "IHDR" then
      if not is_sound_png_header(bytes, at + 8, length) then
        return false
      end
      palette_needed = bytes:byte(at + 17) == 3
    elseif kind == "PLTE" then
      palette = true
    elseif kind == "IDAT" then
      if not pixels then
        if palette_needed and not palette then
          return false
        end
        local cmf, flags = bytes:byte(at + 8, at + 9)
        if length < 2 or cmf & 0x0F ~= 8 or (cmf * 256 + flags) % 31 ~= 0 then
          return false
        end
      end
      pixels = true
    elseif kind == "IEND" then
      return pixels and last + 4 == #bytes
    end
    at = last + 5
  end
  return false
end

local function is_whole_jpeg(bytes)
  local width, height = jpeg_size(bytes)
  return width ~= nil and width > 0 and height > 0 and bytes:sub(-2) == "\255\217"
end

-- What the engine can draw, by the type the image claims: the file the
-- engine reads is named by that type.
local engine_types = {
  ["image/png"] = function(bytes) return bytes:sub(1, 8) == "\137PNG\r\n\26\n" and is_whole_png(bytes) end,
  ["image/jpeg"] = is_whole_jpeg,
  ["image/jpg"] = is_whole_jpeg,
}

-- The image's bytes, at most limit of them when given.
local function decoded(encoding, payload, limit)
  if encoding:lower():find(";base64", 1, true) then
    return base64_start(payload, limit or math.huge)
  end
  if limit then
    payload = payload:sub(1, limit * 3)
  end
  return percent_decoded(payload)
end

return {
  Image = function(image)
    local kind, encoding, payload = image.src:match("^[Dd][Aa][Tt][Aa]:([^,;]*)([^,]*),(.*)$")
    if not kind then
      return nil
    end
    kind = kind:lower()
    local described
    if for_pdf_engine then
      local drawable = engine_types[kind]
      described = not drawable or not drawable(decoded(encoding, payload))
    end
    if not described then
      local header = decoded(encoding, payload, HEADER_BYTES)
      local width, height = declared_size(header)
      if width and height then
        described = width * height > MAX_PIXELS
      else
        described = checked_types[kind:match("^image/(.*)") or ""] ~= nil
      end
    end
    if described then
      return image.caption
    end
    return nil
  end,
}
