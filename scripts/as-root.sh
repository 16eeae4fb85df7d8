# shellcheck shell=bash disable=SC2034 # as_root is for the sourcing script
# Sourced by the scripts that change the system. find_as_root sets the array as_root to what runs
# a command as root (nothing for root, sudo for others who have it) and fails when neither can.
find_as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        return 1
    fi
}
