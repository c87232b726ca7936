#!/usr/bin/env bash
# Installs the Debian 12 packages Orvane needs to build, run and test.
# With --fuzz also the compiler and libFuzzer runtime of the fuzz build
# (scripts/fuzz); the other builds do not need them. Only packages that
# are missing are installed; as root apt-get is called directly, otherwise
# through sudo.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config ccache lld
  # GUI toolkit and the libraries used through it
  libwxgtk3.2-dev libcairo2-dev zlib1g-dev libexpat1-dev
  # glyph runs and the view's toolkit calls
  libgtk-3-dev libpango1.0-dev
  # PDF encryption, spelling, JSON, identifiers, speech
  libqpdf-dev libhunspell-dev hunspell-en-us libcjson-dev uuid-dev libespeak-ng-dev
  # the collaboration connection's encryption
  libsodium-dev
  # reading PDF files for their text
  libpoppler-cpp-dev
  # script faces
  fonts-urw-base35 fonts-liberation
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  # pointer events played from tests during a drag's own loop
  libx11-dev libxtst-dev
  # tools the tests call on written files
  zip unzip poppler-utils qpdf
  # the XML checker of the Final Draft export's tests (they fall back to
  # their own XML reader without it)
  libxml2-utils
  # the HTML checker of the HTML export's tests (they skip without it)
  tidy
  # the EPUB checker (a jar run with java; its test skips without it)
  epubcheck
  # a second writer of PDF files for the PDF import's tests
  pango1.0-tools
  # test tools: screenshots of the virtual display; the window manager and
  # the input driver of the end-to-end collaboration test
  x11-apps imagemagick openbox xdotool
  # renders the program's pictures from their SVG sources (scripts/render-icons)
  librsvg2-bin
  # a private accessibility bus and a screen reader's client of it, for the
  # out-of-process check of what the script view tells screen readers
  dbus at-spi2-core python3-pyatspi
)
if [ "${1:-}" = "--fuzz" ]; then
  # clang with libFuzzer and the sanitizer runtimes (only recommended by clang)
  PACKAGES+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
else
  SUDO=(sudo)
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
