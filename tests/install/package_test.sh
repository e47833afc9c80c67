#!/usr/bin/env bash
# The game as the desktop and Debian see it:
#   - the AppStream description validates without a warning (nor a pedantic remark),
#   - the desktop entry is clean under desktop-file-validate,
#   - the manual page renders with man -l, without a warning, and has its sections,
#   - the Debian package builds (cpack), is named stinkbane_<version>_<arch>.deb, depends on
#     the packages of the libraries it links, holds exactly the files of
#     `cmake --install --prefix /usr`, and lintian finds no error and no warning in it.
# The package is only looked at (dpkg-deb), never installed.
# Usage: package_test.sh <cmake> <cpack> <build folder> <version>
set -u
cmake=$1 cpack=$2 build=$3 version=$4
fail() { echo "FAIL: $*"; exit 1; }
for tool in appstreamcli desktop-file-validate man lintian dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

tmp=$(mktemp -d) || fail "cannot make a temporary folder"
trap 'rm -rf "$tmp"' EXIT
tree=$tmp/tree
DESTDIR=$tree "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$tmp/install.log")"
usr=$tree/usr

metainfo=$(ls "$usr"/share/metainfo/*.metainfo.xml 2>/dev/null | head -n 1)
[ -n "$metainfo" ] || fail "no share/metainfo/<id>.metainfo.xml installed"
id=$(basename "$metainfo" .metainfo.xml)
grep -q "<id>$id</id>" "$metainfo" || fail "$metainfo is not named after its id"
appstreamcli validate --no-net --pedantic "$metainfo" >"$tmp/appstream.txt" 2>&1 ||
  fail "appstreamcli validate: $(cat "$tmp/appstream.txt")"
grep -q '<launchable type="desktop-id">stinkbane.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch the installed desktop entry"
echo "metainfo $id validates"

desktop=$usr/share/applications/stinkbane.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate has remarks: $out"
echo "desktop entry validates"

page=$usr/share/man/man6/stinkbane.6.gz
[ -s "$page" ] || fail "no share/man/man6/stinkbane.6.gz installed"
MANWIDTH=80 MANPAGER=cat man --warnings -l "$page" >"$tmp/man.txt" 2>"$tmp/man.err" || fail "man -l failed: $(cat "$tmp/man.err")"
[ ! -s "$tmp/man.err" ] || fail "man -l warns: $(cat "$tmp/man.err")"
for section in NAME SYNOPSIS KEYS GAMEPAD SETTINGS ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
  grep -q "^$section\$" "$tmp/man.txt" || fail "the manual page has no $section section"
done
grep -q 'INK_SEED=.*INK_INPUT=' "$tmp/man.txt" || fail "the manual page has no replay recipe"
echo "manual page renders"

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/deb" >"$tmp/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$tmp/cpack.log")"
deb=$tmp/deb/stinkbane_${version}_$(dpkg --print-architecture).deb
[ -s "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$tmp/deb")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libfontconfig1 libc6 fonts-dejavu-core; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "the package does not depend on $lib: $depends"
done
# The same files, links and folders as the install tree.
dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); sub(/\/$/, "", $6); if ($6 != "") print $6 }' | sort >"$tmp/deb.txt"
(cd "$tree" && find . -mindepth 1 | sed 's/^\.//' | sort) >"$tmp/tree.txt"
diff "$tmp/tree.txt" "$tmp/deb.txt" >"$tmp/diff.txt" || fail "the package and the install tree differ (< tree, > package): $(cat "$tmp/diff.txt")"
echo "$(basename "$deb") holds the $(wc -l <"$tmp/tree.txt") entries of the install tree"

# Errors and warnings are faults; the remaining remarks are explained where the package is made.
lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.txt" 2>/dev/null
if grep -E '^(E|W):' "$tmp/lintian.txt"; then fail "lintian finds the faults above"; fi
echo "lintian: no error, no warning"
echo "PASS"
