#!/usr/bin/env bash
# Installs the Debian 12 packages Simmer builds, runs and tests with; installs only what is missing.
#   scripts/install-deps.sh [--web]   --web: also what the browser build and its test need
set -euo pipefail
web=0
[ "${1:-}" = "--web" ] && web=1

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libfmt-dev libspdlog-dev libcli11-dev libcpp-httplib-dev
  clang-14 libclang-rt-14-dev clang-format clang-tidy
  fonts-noto-color-emoji fonts-comfortaa fonts-lato fonts-dejavu-core
  xvfb xauth
)
# The browser build (scripts/web.sh): Debian's emscripten, apt-get source and the host tools that
# generate SQLite's amalgamation; Debian's chromium for its browser test.
# npm installs the test's driver; a machine whose Node.js brings its own npm needs no Debian npm.
if [ $web -eq 1 ]; then
  packages+=(emscripten dpkg-dev tcl perl chromium)
  command -v npm >/dev/null || packages+=(npm)
fi

# The browser build's libraries are built from Debian's source packages: apt needs a deb-src line.
deb_src=/etc/apt/sources.list.d/simmer-deb-src.sources
add_deb_src() {
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src ' /etc/apt/sources.list; then
    return 1
  fi
  local tmp
  tmp=$(mktemp)
  cat >"$tmp" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  $SUDO install -m 644 "$tmp" "$deb_src"
  rm -f "$tmp"
}

# The browser test's driver, pinned by web/package-lock.json; it uses Debian's chromium, downloads none.
npm_packages() {
  local web
  web="$(dirname "$0")/../web"
  if [ ! -d "$web/node_modules/playwright-core" ]; then
    echo "install-deps: installing the browser test's npm packages"
    (cd "$web" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
  fi
}

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
updated=0
if [ $web -eq 1 ] && add_deb_src; then
  echo "install-deps: adding Debian's source packages to apt ($deb_src)"
  $SUDO apt-get update -qq
  updated=1
fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every Debian package is installed"
else
  echo "install-deps: installing ${missing[*]}"
  [ $updated -eq 1 ] || $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ $web -eq 1 ]; then npm_packages; fi
