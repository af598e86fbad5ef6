#!/usr/bin/env bash
# Builds plumade_<version>_amd64.deb from a distribution build, then checks the
# package, its menu entry and its metainfo.
# Usage: scripts/build-package.sh [BUILD_DIR]   (default: build-package)
# Extra CMake settings come from CMAKE_FLAGS; the .deb lands in BUILD_DIR.
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "${1:-$source_dir/build-package}")
# Laid out as Debian's tools expect: the staged tree in debian/<package>.
stage="$build_dir/debian/plumade"

# Debian's hardening flags, as its own packages are built with.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
export CXXFLAGS LDFLAGS
# shellcheck disable=SC2086  # CMAKE_FLAGS holds several words
cmake -S "$source_dir" -B "$build_dir" -DPLUMADE_DISTRIBUTION=ON -DPLUMADE_BUILD_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr ${CMAKE_FLAGS:-}
cmake --build "$build_dir" -j "$(nproc)"

rm -rf "$stage"
DESTDIR="$stage" cmake --install "$build_dir" >/dev/null
cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build_dir/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
website=$(cache_value PLUMADE_WEBSITE_URL)

changelog="$stage/usr/share/doc/plumade/changelog"
if [ "$(sed -n '1s/^plumade (\([^)]*\)).*/\1/p' "$changelog")" != "$version" ]; then
  echo "packaging/changelog: its first entry is not for version $version" >&2
  exit 1
fi

# As Debian's own packaging tools leave them: stripped programs and modules, compressed
# manual pages and change log, no group or world write bits.
binaries=("$stage"/usr/bin/* "$stage"/usr/lib/*/plumade/*.so)
for binary in "${binaries[@]}"; do
  strip --strip-unneeded --remove-section=.comment --remove-section=.note "$binary"
done
gzip -9n "$changelog" "$stage"/usr/share/man/man1/*.1
chmod -R u=rwX,go=rX "$stage"

# The libraries the programs link, as dpkg-shlibdeps finds them; it reads
# debian/control and knows the staged tree by its DEBIAN folder.
mkdir -p "$stage/DEBIAN"
printf 'Source: plumade\n\nPackage: plumade\nArchitecture: amd64\n' > "$build_dir/debian/control"
libraries=$(cd "$build_dir" && dpkg-shlibdeps -O "${binaries[@]#"$build_dir/"}" | sed -n 's/^shlibs:Depends=//p')

# What the programs run or load at run time besides the libraries they link.
runtime="pandoc, texlive-xetex, texlive-fonts-recommended, lmodern, bubblewrap, \
fonts-noto-core, fonts-noto-cjk, fonts-symbola, qt6-qpa-plugins, qt6-svg-plugins, libjs-mathjax"

cat > "$stage/DEBIAN/control" <<CONTROL
Package: plumade
Version: $version
Architecture: amd64
Maintainer: Velmora <packages@plumade.example.com>
Installed-Size: $(du -sk --exclude=DEBIAN "$stage" | cut -f1)
Depends: $libraries, $runtime
Recommends: xdg-utils
Section: text
Priority: optional
Homepage: $website
Description: turn a chat assistant's Markdown answer into Word, HTML or PDF
 Plumade takes the answer of a chat assistant, pasted as Markdown, and turns
 it into a Word document, a web page or a PDF. It tidies emoji-led bullet
 lists, math delimiters, horizontal rules and emoji in headings, and hands
 the result to Pandoc with a reference document for the Word styles.
 .
 The package holds the desktop program and plumade-convert, the same
 conversion on the command line.
CONTROL
(cd "$stage" && find usr -type f -exec md5sum {} + | sort -k 2) > "$stage/DEBIAN/md5sums"

package="$build_dir/plumade_${version}_amd64.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$package" >/dev/null
echo "Built $package"

desktop-file-validate "$stage/usr/share/applications/plumade.desktop"
appstreamcli validate --no-net "$stage"/usr/share/metainfo/*.metainfo.xml
# Errors fail the build; warnings are shown. (Root gets a note that it is root.)
lintian_report=$(lintian --tag-display-limit 0 "$package" 2>&1 || true)
[ -z "$lintian_report" ] || echo "$lintian_report"
if grep -q '^E: ' <<<"$lintian_report"; then
  echo "lintian found errors in $package" >&2
  exit 1
fi
