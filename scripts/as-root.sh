# shellcheck shell=bash disable=SC2034 # as_root is for the sourcing script
# Sourced by the scripts that change the system. find_as_root sets the array as_root to what runs
# a command as root (nothing for root, sudo for others who have it) and fails when neither can;
# install_missing installs the Debian packages named that are missing.
find_as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        return 1
    fi
}

# Installs those of the named Debian packages that are not installed yet.
install_missing() {
    local package missing=()
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} > 0)) || return 0
    echo "Installing: ${missing[*]}"
    if ! find_as_root; then
        echo "Please install these packages as root: ${missing[*]}" >&2
        exit 1
    fi
    "${as_root[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
}
