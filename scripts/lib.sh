# Shared by the scripts: installs missing Debian packages and configures/builds a CMake tree.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc)}"

# Reads package names (one per line, '#' comments) from the given lists under scripts/packages/.
package_names() {
    local list
    for list in "$@"; do
        sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$ROOT/scripts/packages/$list.txt"
    done | sort -u
}

# Runs an apt-get command; while another install holds one of the package manager's locks, waits for
# it (up to ten minutes) instead of failing. The dpkg lock has apt's own timeout; the lists and archive
# locks have none, so those are retried.
apt_waiting() {
    local attempt out
    for attempt in $(seq 1 120); do
        if out=$("$@" -o DPkg::Lock::Timeout=600 </dev/null 2>&1); then
            [ -n "$out" ] && printf '%s\n' "$out"
            return 0
        fi
        if ! grep -q "Could not get lock" <<<"$out"; then
            printf '%s\n' "$out" >&2
            return 1
        fi
        [ "$attempt" -eq 1 ] && echo "Waiting for another package install to finish..."
        sleep 5
    done
    printf '%s\n' "$out" >&2
    return 1
}

# Installs only what is missing; runs apt-get update first when something must be installed.
ensure_packages() {
    local missing=() pkg
    for pkg in $(package_names "$@"); do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        apt_waiting $sudo apt-get update -qq
        apt_waiting $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
}

# configure_build <dir> <cmake args...>: configures with Ninja if needed, then builds.
configure_build() {
    local dir="$1"
    shift
    cmake -S "$ROOT" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$JOBS"
}
