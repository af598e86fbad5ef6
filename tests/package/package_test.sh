#!/usr/bin/env bash
# Builds the Debian package, installs it with apt as a user would, and uses
# what it installed: plumade-convert to all three formats, and plumade started
# with a scratch home, which must neither install itself nor hold an update
# address to ask. Then removes it, and nothing of it may stay.
# Installing needs root (CI runs as root); anyone else is skipped, and told so.
# Usage: package_test.sh SOURCE_DIR PACKAGE_BUILD_DIR WEBSITE_URL [UPDATE_URL]
# PLUMADE_COMPANIONS: the companion files' names, separated by spaces.
set -euo pipefail

source_dir=$1 build_dir=$2 website_url=$3 update_url=${4:-}
fail() { echo "FAILED: $*" >&2; exit 1; }

if [ "$(id -u)" -ne 0 ]; then
  # CI runs as root: a skip there would hide a package that does not install.
  [ -z "${CI:-}" ] || fail "CI is set, but the test does not run as root, so it cannot install the package"
  echo "SKIPPED: installing the package with apt needs root; run the test as root"
  exit 77
fi

log=$(mktemp)
"$source_dir/scripts/build-package.sh" "$build_dir" > "$log" 2>&1 || { tail -n 40 "$log"; fail "make package"; }
rm -f "$log"
package=$(ls "$build_dir"/plumade_*_amd64.deb)

# (Output is read whole before grep looks at it: with pipefail, a grep -q that
# stops early would fail the writer and with it the pipeline.)

# Every dependency is a name apt knows, with a version it could install:
# a name from another release (qt6-svg-plugins is not in Debian 12) fails here.
depends=$(dpkg-deb -f "$package" Depends)
for name in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | sort -u); do
  policy=$(apt-cache policy "$name" 2>/dev/null)
  grep -q '^  Candidate: [^(]' <<<"$policy" || fail "the dependency $name is no package apt can install"
done

# Another apt may hold the lock for a while; wait for it rather than fail.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -q "$@"; }
mime_cache=/usr/share/applications/mimeinfo.cache
installed() { [ "$(dpkg-query -W -f='${Status}' plumade 2>/dev/null || true)" = "install ok installed" ]; }

scratch=$(mktemp -d)
cleanup() {
  [ -z "${app:-}" ] || kill "$app" 2>/dev/null || true
  # A failed test leaves no package behind either.
  installed && apt_get remove -y plumade >/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
if installed; then
  fail "plumade is installed already; remove it first (apt-get remove plumade)"
fi

# What opens a text file before: the package must leave that as it was.
text_handler_before=$(xdg-mime query default text/plain 2>/dev/null || true)
apt_get install -y "$package" > "$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get install $package"; }
files=$(dpkg -L plumade)
# What it brought: files, and the folders only it uses (named after it).
owned=$(while read -r path; do
  if [ ! -d "$path" ] || [[ $(basename "$path") == plumade ]]; then echo "$path"; fi
done <<<"$files")
companions=$(for name in $PLUMADE_COMPANIONS; do echo "/usr/share/plumade/$name"; done)
[ -n "$companions" ] || fail "PLUMADE_COMPANIONS names no companion file"
for path in /usr/bin/plumade /usr/bin/plumade-convert $companions \
            /usr/lib/x86_64-linux-gnu/plumade/plumade-web-view.so \
            /usr/share/applications/plumade.desktop \
            /usr/share/icons/hicolor/scalable/apps/plumade.svg /usr/share/man/man1/plumade-convert.1.gz \
            /usr/share/man/man1/plumade.1.gz /usr/share/doc/plumade/copyright; do
  grep -qxF "$path" <<<"$files" && [ -e "$path" ] || fail "the installed package holds no $path"
done
# File managers offer it for Markdown files, and hand it the files. It does
# not claim plain text: a double-clicked .txt opens where it opened before.
grep -q '^MimeType=text/markdown;text/x-markdown;$' /usr/share/applications/plumade.desktop ||
  fail "the menu entry names other types than Markdown's"
text_handler_after=$(xdg-mime query default text/plain 2>/dev/null || true)
[ "$text_handler_after" = "$text_handler_before" ] ||
  fail "installing made '$text_handler_after' open text files, not '$text_handler_before'"
grep -q '^Exec=plumade %F$' /usr/share/applications/plumade.desktop || fail "the menu entry passes no files"

# The program makes no update checks, so it ships no network module, and it
# links no Qt Network, whose libraries would hold back its start.
[ ! -e /usr/lib/x86_64-linux-gnu/plumade/plumade-http.so ] || fail "the package holds the network module"
! grep -q 'libQt6Network' <<<"$(readelf -d /usr/bin/plumade)" || fail "plumade links Qt Network"

# The installed converter, its companion files found relative to it (the
# Arabic words need the right-to-left filter).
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
  /usr/bin/plumade-convert "$scratch/answer.md" -o "$scratch/answer.$format" || fail "plumade-convert to .$format"
done
grep -q 'Logarithmic time' <<<"$(unzip -p "$scratch/answer.docx" word/document.xml)" || fail ".docx without the text"
unzip -p "$scratch/answer.docx" word/styles.xml >/dev/null || fail ".docx without styles"
grep -q 'Sorted input' "$scratch/answer.html" || fail ".html without the text"
grep -q 'Binary search' <<<"$(pdftotext "$scratch/answer.pdf" -)" || fail ".pdf without the text"

# The installed window on the offscreen platform, as the menu entry starts
# it, with a file: no self-install, so nothing of the program lands in the
# home. The tutorial web view keeps its profile there (plumade/tutorial-web-view/,
# and Qt WebEngine's preferences under plumade/QtWebEngine/).
mkdir -p "$HOME/Desktop"
# A runtime folder of its own: with the user's, a Plumade window open there
# would take the file, and this start would end.
mkdir -m 700 "$scratch/runtime"
(cd "$HOME" && QT_QPA_PLATFORM=offscreen XDG_DATA_HOME= XDG_RUNTIME_DIR="$scratch/runtime" exec /usr/bin/plumade "$scratch/answer.md") > "$scratch/app.log" 2>&1 &
app=$!
sleep 8
kill -0 "$app" 2>/dev/null || { cat "$scratch/app.log"; fail "plumade did not keep running"; }
# The tutorial window's web view, a module of its own, loaded and made its profile.
[ -d "$HOME/.local/share/plumade/tutorial-web-view" ] || { cat "$scratch/app.log"; fail "the tutorial web view did not start"; }
kill "$app"
wait "$app" 2>/dev/null || true
app=
data_home="$HOME/.local/share"
left=$(find "$data_home" "$HOME/Desktop" -type f 2>/dev/null |
  grep -v -e "^$data_home/plumade/tutorial-web-view/" -e "^$data_home/plumade/QtWebEngine/" || true)
[ -z "$left" ] || fail "plumade wrote into the home: $left"

# A program that does not hold the update address never asks it; the website
# address is there, so the search itself works.
grep -qaF "$website_url" /usr/bin/plumade || fail "the website address is not in plumade"
if [ -n "$update_url" ]; then
  ! grep -qaF "$update_url" /usr/bin/plumade || fail "plumade holds the update address $update_url"
fi

# Removed, nothing of it stays: no file, no folder of its own, no trace in
# the desktop's list of handlers, no entry in dpkg's database.
apt_get remove -y plumade > "$scratch/apt.log" 2>&1 || { cat "$scratch/apt.log"; fail "apt-get remove plumade"; }
while read -r path; do
  [ ! -e "$path" ] || fail "$path stayed after removal"
done <<<"$owned"
[ ! -e "$mime_cache" ] || ! grep -q 'plumade.desktop' "$mime_cache" || fail "$mime_cache still names plumade.desktop"
status=$(dpkg-query -W -f='${Status}' plumade 2>/dev/null || true)
case "$status" in
  "" | *not-installed) ;;
  *) fail "dpkg still knows plumade: $status" ;;
esac
echo "package: passed"
