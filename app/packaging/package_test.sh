#!/usr/bin/env bash
# Makes the Debian package from a built tree and checks it as Debian and
# the desktops do: lintian (no error or warning), the desktop entry and
# the metainfo validators, the MIME type, the icons, the user guide's
# pictures, the bash completion, and the unpacked programs running.
# usage: package_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
appid=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    exit 1
}
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

# The package carries no overrides: an override would need its reason on
# the comment line above it in usr/share/lintian/overrides/tav-tool.
if ! lintian --fail-on error,warning --info "$deb"; then
    fail "lintian reports errors or warnings"
fi

# The collaboration graphs open Graphviz's layout library by name when
# first drawn; no linked library shows that, so the package must say it.
depends=$(dpkg-deb -f "$deb" Depends)
gvc_lib=$(ldconfig -p | sed -n 's/^\s*libgvc\.so\.[0-9]* (libc6,x86-64) => //p' | head -1)
gvc=$(dpkg -S "$(readlink -f "$gvc_lib")" 2>/dev/null | cut -d: -f1)
[[ -n $gvc && $depends == *"$gvc"* ]] || fail "Depends '$depends' lacks Graphviz's layout library ($gvc)"

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
desktop=$usr/share/applications/$appid.desktop

desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$usr/share/metainfo/$appid.metainfo.xml" || fail "appstreamcli validate"

# The desktop entry: one file per argument (%F, the program opens each),
# registered categories only, keywords to find it by, the icon and the
# MIME type by the names the package installs.
key() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(key Exec) == "tavtool %F" ]] || fail "Exec is '$(key Exec)'"
[[ $(key Categories) == "Development;Qt;" ]] || fail "Categories is '$(key Categories)'"
[[ $(key Keywords) == *class*card*responsibility* ]] || fail "Keywords is '$(key Keywords)'"
[[ $(key Icon) == "$appid" ]] || fail "Icon is '$(key Icon)'"
[[ $(key MimeType) == "application/x-tav-design;" ]] || fail "MimeType is '$(key MimeType)'"
# On X11 desktops match windows by their class, which Qt takes from the
# application name (main.cpp); on Wayland by the desktop file name.
[[ $(key StartupWMClass) == "Tav Tool" ]] || fail "StartupWMClass is '$(key StartupWMClass)'"

# The metainfo's provides name files the package holds.
for b in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$usr/share/metainfo/$appid.metainfo.xml"); do
    [[ -x $usr/bin/$b ]] || fail "metainfo provides binary $b, not installed"
done

# The MIME type builds into a database and names *.tav.
cp -r "$usr/share/mime" "$work/mime"
update-mime-database "$work/mime" || fail "update-mime-database"
grep -q 'application/x-tav-design:\*\.tav' "$work/mime/globs" || fail "no *.tav glob in the MIME database"

# Icons: each size a PNG of that size; the scalable application and MIME icons.
for size in 16 22 24 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/$appid.png
    if [[ ! -f $png ]]; then
        fail "no ${size}x${size} icon"
    elif [[ $(file -b "$png") != "PNG image data, $size x $size,"* ]]; then
        fail "$png is $(file -b "$png")"
    fi
done
[[ -f $usr/share/icons/hicolor/scalable/apps/$appid.svg ]] || fail "no scalable icon"
[[ -f $usr/share/icons/hicolor/scalable/mimetypes/application-x-tav-design.svg ]] || fail "no MIME type icon"

# Every file the installed user guide refers to is installed beside it.
doc=$usr/share/doc/tav-tool
refs=$(grep -oE '(src|href)="[^"#:]+"' "$doc/user-guide.html" | sed -E 's/^(src|href)="(.*)"$/\2/' | sort -u)
[[ -n $refs ]] || fail "the guide refers to no picture"
for r in $refs; do
    [[ -f $doc/$r ]] || fail "the installed guide refers to $r, not installed"
done
[[ -f $doc/copyright && -f $doc/changelog.gz ]] || fail "no copyright or changelog"

# The manual pages read without a warning from the formatter.
for page in tav tavtool; do
    out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [[ -z $out ]] || fail "man $page: $out"
done

# The unpacked programs run.
export PATH=$usr/bin:$PATH

# The manual page has an entry for every command tav lists.
page=$(zcat "$usr/share/man/man1/tav.1.gz")
for verb in $(tav --help | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p'); do
    grep -qE "^\.(B|BI|BR) ${verb//-/\\\\-}( |\$)" <<<"$page" || fail "tav.1 has no entry for '$verb'"
done
[[ $(tav --version) == "tav "[0-9]* ]] || fail "tav --version"
[[ $(tavtool --version) == "tavtool "[0-9]* ]] || fail "tavtool --version"
tav new "$work/new.tav" && tav check "$work/new.tav" || fail "tav new / check"
for example in "$usr"/share/tav-tool/examples/*.tav; do
    tav check "$example" || fail "example $example does not load"
done
[[ $(ls "$usr"/share/tav-tool/examples/*.tav | wc -l) -ge 3 ]] || fail "fewer than three examples"

# Bash completion offers the commands, including those tav lists itself.
if [[ -f /usr/share/bash-completion/bash_completion ]]; then
    words=$(bash -c 'source /usr/share/bash-completion/bash_completion
        source "$1"
        COMP_WORDS=(tav ""); COMP_CWORD=1; COMP_LINE="tav "; COMP_POINT=4
        _tav tav "" tav; echo "${COMPREPLY[*]}"
        COMP_WORDS=(tav pdf a.tav b.pdf --paper ""); COMP_CWORD=5; COMP_LINE="tav pdf a.tav b.pdf --paper "
        COMP_POINT=${#COMP_LINE}; _tav tav "" --paper; echo "${COMPREPLY[*]}"' _ \
        "$usr/share/bash-completion/completions/tav")
    for w in new check info dump pdf import-names help --version letter a4; do
        [[ " ${words//$'\n'/ } " == *" $w "* ]] || fail "completion lacks '$w' (got: $words)"
    done
else
    fail "bash-completion is not installed (scripts/setup.sh installs it)"
fi

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package checks passed"
