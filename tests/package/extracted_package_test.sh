#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root, and uses what it
# holds as a user would: plumade-convert to all three formats, and plumade
# started with a scratch home, which must neither install itself nor hold an
# update address to ask.
# Usage: extracted_package_test.sh SOURCE_DIR PACKAGE_BUILD_DIR WEBSITE_URL [UPDATE_URL]
set -euo pipefail

source_dir=$1 build_dir=$2 website_url=$3 update_url=${4:-}
fail() { echo "FAILED: $*" >&2; exit 1; }

log=$(mktemp)
"$source_dir/scripts/build-package.sh" "$build_dir" > "$log" 2>&1 || { tail -n 40 "$log"; fail "make package"; }
rm -f "$log"
package=$(ls "$build_dir"/plumade_*_amd64.deb)

scratch=$(mktemp -d)
trap 'kill "$app" 2>/dev/null || true; rm -rf "$scratch"' EXIT
root="$scratch/root"
dpkg-deb -x "$package" "$root"
for path in usr/bin/plumade usr/bin/plumade-convert usr/share/plumade/reference.docx \
            usr/share/plumade/local-images.lua usr/share/plumade/right-to-left.lua \
            usr/share/plumade/content-security.html usr/share/plumade/raw-html.lua \
            usr/share/plumade/large-images.lua usr/share/plumade/tex-math.lua usr/share/plumade/page-title.lua \
            usr/lib/x86_64-linux-gnu/plumade/plumade-web-view.so \
            usr/share/applications/plumade.desktop \
            usr/share/icons/hicolor/scalable/apps/plumade.svg usr/share/man/man1/plumade-convert.1.gz \
            usr/share/doc/plumade/copyright; do
  [ -e "$root/$path" ] || fail "the package holds no /$path"
done

# The program makes no update checks, so it ships no network module, and it
# links no Qt Network, whose libraries would hold back its start.
[ ! -e "$root/usr/lib/x86_64-linux-gnu/plumade/plumade-http.so" ] || fail "the package holds the network module"
! readelf -d "$root/usr/bin/plumade" | grep -q 'libQt6Network' || fail "plumade links Qt Network"

# The converter from the unpacked package, its companion files found relative
# to it (the Arabic words need the right-to-left filter).
cat > "$scratch/answer.md" <<'ANSWER'
# Binary search 🔍

✅ Sorted input
🚀 Logarithmic time

The middle index is \( m = \lfloor (l + r) / 2 \rfloor \).
In Arabic: بحث ثنائي
ANSWER
export HOME="$scratch/home"
mkdir -p "$HOME"
for format in docx html pdf; do
  "$root/usr/bin/plumade-convert" "$scratch/answer.md" -o "$scratch/answer.$format" ||
    fail "plumade-convert to .$format"
done
unzip -p "$scratch/answer.docx" word/document.xml | grep -q 'Logarithmic time' || fail ".docx without the text"
unzip -p "$scratch/answer.docx" word/styles.xml >/dev/null || fail ".docx without styles"
grep -q 'Sorted input' "$scratch/answer.html" || fail ".html without the text"
pdftotext "$scratch/answer.pdf" - | grep -q 'Binary search' || fail ".pdf without the text"

# The window on the offscreen platform: no self-install, so nothing of the
# program lands in the home. The tutorial web view keeps its profile there
# (Plumade.WebView2/, and Qt WebEngine's preferences under plumade/QtWebEngine/).
QT_QPA_PLATFORM=offscreen XDG_DATA_HOME= "$root/usr/bin/plumade" > "$scratch/app.log" 2>&1 &
app=$!
sleep 8
kill -0 "$app" 2>/dev/null || { cat "$scratch/app.log"; fail "plumade did not keep running"; }
# The tutorial window's web view, a module of its own, loaded and made its profile.
[ -d "$HOME/.local/share/Plumade.WebView2" ] || { cat "$scratch/app.log"; fail "the tutorial web view did not start"; }
kill "$app"
wait "$app" 2>/dev/null || true
data_home="$HOME/.local/share"
left=$(find "$data_home" "$HOME/Desktop" -type f 2>/dev/null |
  grep -v -e "^$data_home/Plumade.WebView2/" -e "^$data_home/plumade/QtWebEngine/" || true)
[ -z "$left" ] || fail "plumade wrote into the home: $left"

# A program that does not hold the update address never asks it; the website
# address is there, so the search itself works.
grep -qaF "$website_url" "$root/usr/bin/plumade" || fail "the website address is not in plumade"
if [ -n "$update_url" ]; then
  ! grep -qaF "$update_url" "$root/usr/bin/plumade" || fail "plumade holds the update address $update_url"
fi
echo "extracted package: passed"
