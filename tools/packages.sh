# Sourced by ./play, ./check and ./measure, from the project's root.

# Prints the packages of the given groups of packages.txt.
packages_of() {
    awk -v wanted=" $* " '
        /^\[/ { inside = index(wanted, " " substr($0, 2, length($0) - 2) " "); next }
        inside && /^[a-z]/ { print $1 }' packages.txt
}

# Installs whichever packages of the given groups are missing.
install_packages() {
    local needed missing sudo=
    needed=$(packages_of "$@")
    if ! command -v apt-get >/dev/null; then
        # Once a build has been configured, the packages are evidently there.
        [ -f build/release/build.ninja ] || echo "This is not Debian. Install your system's equivalents of:" $needed >&2
        return
    fi

    missing=$(comm -23 <(sort <<<"$needed") \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' $needed 2>/dev/null | sed -n 's/^installed //p' | sort))
    [ -n "$missing" ] || return 0

    echo "Installing:" $missing >&2
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >&2
}
