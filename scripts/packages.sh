#!/usr/bin/env bash
# Installs, with apt-get, every Debian package of the given lists that is not installed yet.
# Sourced by run.sh and test.sh; nothing is downloaded from anywhere but Debian's archive.

# What the editor needs to build and run: Qt, and for the print and PDF engine Qt WebEngine
# with its helper process and Qt PDF; gzip and dpkg-dev (dpkg-shlibdeps) for the Debian package;
# Qt SQL's SQLite and PostgreSQL drivers and libxlsxwriter for the register of accidents;
# Hunspell and its Polish dictionary for the spelling check; gtk-update-icon-cache for the cache of
# the icon folder that a build tree registers its icon in.
TEREVIN_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools
    qt6-translations-l10n libgl-dev fonts-dejavu-core qt6-webengine-dev libqt6webenginecore6-bin
    qt6-pdf-dev gzip dpkg-dev libqt6sql6-sqlite libqt6sql6-psql libxlsxwriter-dev libhunspell-dev hunspell-pl
    gtk-update-icon-cache)

# What the test suite needs on top: clang with its sanitizer and libFuzzer runtimes, a browser
# that prints the exported forms, PDF tools, the freedesktop validators, clang-format for the
# check of the formatting, lintian for the Debian package, for the register a PostgreSQL server
# that its tests start and Python's openpyxl that reads its spreadsheets back, an X server (Xvfb)
# and Xlib for the package test, which runs the unpacked program in a window as an ordinary user,
# and a D-Bus session and the accessibility bus with pyatspi, to hear the window as a screen reader
# does.
TEREVIN_TEST_PACKAGES=(clang clang-format libclang-rt-14-dev chromium poppler-utils desktop-file-utils
    appstream shared-mime-info fonts-liberation2 lintian postgresql python3-openpyxl xvfb libx11-dev xauth
    dbus-daemon at-spi2-core python3-pyatspi)

terevin_missing_packages() {
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$pkg"
        fi
    done
}

terevin_install_packages() {
    local missing
    mapfile -t missing < <(terevin_missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "Brakuje pakietów (${missing[*]}), a do ich instalacji potrzebne są uprawnienia roota." >&2
            return 1
        fi
    fi
    echo "Instalowanie pakietów: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
