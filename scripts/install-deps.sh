#!/usr/bin/env bash
# Installs every Debian package the build and the tests need. Safe to run again:
# when nothing is missing it only asks dpkg and returns.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git clang-format
  # clang with libFuzzer and its sanitizer run-times, for the fuzz targets
  clang libclang-rt-dev
  # Qt 6: widgets, printing, SQL, D-Bus, the offscreen platform and image formats
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-image-formats-plugins
  libqt6sql6-sqlite libqt6sql6-odbc libqt6sql6-ibase libgl-dev
  # system libraries the code calls (libsodium: the digests of user passwords)
  libcups2-dev zlib1g-dev libjpeg-dev flex bison libsodium-dev
  # the readers of the database layer: Paradox, Excel and Access files, and unixODBC's data
  # sources
  pxlib-dev libfreexl-dev mdbtools-dev unixodbc-dev
  # SQLite's column metadata for the answers of the file databases' copies (the library Qt's
  # SQLite driver runs on)
  libsqlite3-dev
  # AES-256-GCM for the connection passwords of the data-source model
  libssl-dev
  # scanners for picture acquisition
  libsane-dev
  # the Paradox tables beside batch files
  pxlib-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev dbus xauth
  # a display of the tests' own, for the cases that need the program's real message boxes
  xvfb
  fonts-liberation fonts-dejavu-core
  # independent peers the tests check our output against
  zint libzint-dev zxing-cpp-tools python3-zxing-cpp dmtx-utils zbar-tools
  python3-olefile libgsf-bin python3-pil python3-stdnum sqlite3 libwmf-bin qt6-l10n-tools netpbm
  crudini python3-argon2 python3-dateutil
  # opens the stored connection passwords with the installation's key, as a second reader
  python3-cryptography
  sane-utils
  # Windows resources and bitmap fonts: wrestool and FreeType's Windows font driver
  icoutils python3-freetype
  # clients of the automation service on the session bus
  libglib2.0-bin python3-gi
  # checks the import service's systemd user unit
  systemd
  # the shipped dBase tables: written and read back by an outside dbf library, from the ISO
  # country list
  python3-dbf iso-codes
  # the database engines' peers: an ODBC driver manager with SQLite's driver, Firebird's embedded
  # engine and its isql, Access and Excel readers and writers
  unixodbc libsqliteodbc firebird3.0-server-core firebird3.0-utils mdbtools python3-xlwt
  python3-xlrd
  # a private CUPS scheduler for the printing tests, its tools, and PDF readers
  cups cups-daemon cups-client poppler-utils
  fp-compiler fp-units-rtl fp-units-base fp-units-fcl
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# node and npm run the ZPL renderer of the driver tests; a node that brings its own npm is kept.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
  $SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

# The ZPL renderer the ZPL driver's tests check their labels with: zpl-renderer-js from npm,
# pinned, in a folder of the build tree (never the user's home), its npm cache beside it.
ZPL_RENDERER_VERSION=3.4.0
ZPL_RENDERER_DIR="$(cd "$(dirname "$0")/.." && pwd)/build/tools/zpl-renderer"
installed="$(node -p "require('$ZPL_RENDERER_DIR/node_modules/zpl-renderer-js/package.json').version" 2>/dev/null || true)"
if [ "$installed" != "$ZPL_RENDERER_VERSION" ]; then
  echo "Installing zpl-renderer-js $ZPL_RENDERER_VERSION into $ZPL_RENDERER_DIR"
  mkdir -p "$ZPL_RENDERER_DIR"
  npm install --prefix "$ZPL_RENDERER_DIR" --cache "$ZPL_RENDERER_DIR/.npm-cache" \
      --no-audit --no-fund --loglevel=error "zpl-renderer-js@$ZPL_RENDERER_VERSION"
fi

# The Access reader the database layer's tests compare with: mdb-reader from npm, pinned, beside
# the ZPL renderer.
MDB_READER_VERSION=3.2.0
MDB_READER_DIR="$(cd "$(dirname "$0")/.." && pwd)/build/tools/mdb-reader"
installed="$(node -p "require('$MDB_READER_DIR/node_modules/mdb-reader/package.json').version" 2>/dev/null || true)"
if [ "$installed" != "$MDB_READER_VERSION" ]; then
  echo "Installing mdb-reader $MDB_READER_VERSION into $MDB_READER_DIR"
  mkdir -p "$MDB_READER_DIR"
  npm install --prefix "$MDB_READER_DIR" --cache "$MDB_READER_DIR/.npm-cache" \
      --no-audit --no-fund --loglevel=error "mdb-reader@$MDB_READER_VERSION"
fi
