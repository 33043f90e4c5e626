#!/usr/bin/env bash
# Installs what building and testing Tav Tool needs on Debian 12.
# Only packages that are missing are installed, so a second run is quick.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev     # Widgets, PrintSupport, Test
  qt6-svg-dev                                    # SVG pictures: export, clipboard (Qt's SVG generator)
  libfontconfig-dev                              # the font configuration read ahead at start-up
  libgtest-dev libgmock-dev googletest           # tests
  libbenchmark-dev                               # bench/
  nlohmann-json3-dev                             # tav dump
  libgraphviz-dev                                # collaboration graphs: the dot layout
  fonts-liberation                               # metric-compatible "Arial"
  clang libclang-rt-14-dev                       # fuzz target (libFuzzer)
  lld                                            # links tavtool with its start-up code placed together
  xvfb xauth                                     # looking at the real window
  python3-jsonschema                             # tests check every design text against its schema
  git                                            # tests run git diff and merge on designs
  # The real renderers the export tests feed (tests/render): PlantUML with
  # Graphviz and a Java runtime for it, Chromium to drive Mermaid's own
  # renderer, and GitHub's Markdown reader.
  plantuml graphviz default-jre-headless chromium cmark-gfm
  # chromium also loads the HTML export in the tests
  librsvg2-bin                                   # the icon's PNG sizes (rsvg-convert)
  lintian desktop-file-utils appstream           # package checks: Debian's, the
  bash-completion man-db file shared-mime-info   #   desktop entry's, the metainfo's, MIME
)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Mermaid's command-line renderer, at the versions pinned in
# scripts/render-tools (its lock file), into the git-ignored .tools/ of the
# work tree. It drives Debian's chromium, so its own browser download is
# skipped. The machine's Node.js is used when there is one; Debian's
# otherwise.
if ! command -v npm >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends nodejs npm
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
tools="$root/.tools"
if ! cmp -s "$root/scripts/render-tools/package-lock.json" "$tools/package-lock.json" 2>/dev/null ||
   [ ! -x "$tools/node_modules/.bin/mmdc" ]; then
  mkdir -p "$tools"
  cp "$root/scripts/render-tools/package.json" "$root/scripts/render-tools/package-lock.json" "$tools/"
  (cd "$tools" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
