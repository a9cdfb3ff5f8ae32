# Debian's source packages at the pins of scripts/sources.txt, fetched with apt-get source and
# unpacked once into a cache folder. Sourced by scripts/web and scripts/fetch-source (which the
# Android build's CMake calls), so every build compiles the very same sources.
#
# The caller sets `log_name` (its own name, for its messages) and `logs` (the folder that takes
# what apt and dpkg-source print) before calling anything here.

sources_list=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/sources.txt
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

log() { printf '%s: %s\n' "$log_name" "$*" >&2; }

# Runs a command with its output in a log file, saying every 30 s how far it got (the build
# tool's own percentage where it prints one), so a long step never looks stuck.
#   quietly "what it does" LOG_FILE COMMAND...
quietly() {
    local what=$1 file=$2
    shift 2
    "$@" >"$file" 2>&1 &
    local pid=$! ticks=0 waited done
    while kill -0 "$pid" 2>/dev/null; do
        sleep 0.2
        ticks=$((ticks + 1))
        if [ $((ticks % 150)) -eq 0 ]; then
            waited=$((ticks / 5))
            done=$(grep -ao '^\[ *[0-9]*%\]' "$file" 2>/dev/null | tail -n 1 | tr -d '[] ' || true)
            log "  ... $what: ${done:+$done done, }${waited} s so far"
        fi
    done
    if ! wait "$pid"; then
        log "$what failed; its last lines:"
        tail -n 30 "$file" >&2
        log "the whole output is in $file"
        return 1
    fi
}

# The pinned version of a package; nothing for one the list does not name.
pinned() { awk -v p="$1" '$1 == p { print $2 }' "$sources_list"; }

# The packages one build takes (`web`, `android`), in the list's order.
packages_for() { awk -v b="$1" '$1 !~ /^#/ { for (i = 3; i <= NF; i++) if ($i == b) print $1 }' \
    "$sources_list"; }

# Source packages come from Debian's archive: the machine's own entries for it, as deb-src.
ensure_source_archive() {
    local src_list=/etc/apt/sources.list.d/tilmoran-deb-src.sources codename
    apt-get source --print-uris -qq libsdl2 >/dev/null 2>&1 && return 0
    log "adding Debian's source archive ($src_list)"
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources
    else
        codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\n' \
            "$codename" "$codename"
        printf 'Components: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
    fi | $sudo tee "$src_list" >/dev/null
    quietly "reading Debian's package lists" "$logs/apt-update.log" $sudo apt-get update
}

# Unpacks one package at its pinned version under CACHE (once); prints the unpacked folder.
# The folder is named without the version's epoch: make cannot take a colon in a path.
#   fetch_source PACKAGE VERSION CACHE
fetch_source() {
    local pkg=$1 version=$2 cache=$3 into dir
    into=$cache/$pkg-${version#*:}
    dir=$(ls -d "$into"/*/ 2>/dev/null | head -1 || true)
    if [ -z "$dir" ]; then
        ensure_source_archive || return 1
        rm -rf "$into"
        mkdir -p "$into"
        quietly "fetching the source of $pkg $version" "$logs/$pkg.source.log" \
            sh -c 'cd "$1" && apt-get source -q "$2"' sh "$into" "$pkg=$version" ||
            return 1
        dir=$(ls -d "$into"/*/ | head -1)
    fi
    echo "${dir%/}"
}
