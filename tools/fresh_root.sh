#!/usr/bin/env bash
# Shows whether packages.txt is whole: makes a minimal Debian 12 root in FOLDER, clones this commit into it, and there
# runs ./play --build-only and then ./check with the given options, as a user of a new machine would. A machine that
# already has a package hides its absence; this one has nothing the list leaves out but what --with installs first.
#
#   sudo tools/fresh_root.sh FOLDER [--with PACKAGE]... [--all]
#
# FOLDER must be new or empty, and is kept afterwards for a look inside. Each --with installs a package before ./play
# runs, as on a machine that had some of the list already. The root's packages come from the Debian mirror that this
# machine's apt uses, or from DEBIAN_MIRROR when it is set. Set CCACHE_DIR to share a compiler cache with the root;
# CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL pass through, and `taskset` limits what nproc says.
set -euo pipefail
source=$(dirname "$(readlink -f "$0")")/..
release=bookworm

usage="usage: tools/fresh_root.sh FOLDER [--with PACKAGE]... [--all]"
[ $# -ge 1 ] || { echo "$usage" >&2 && exit 2; }
root=$(readlink -f "$1")
shift
first=()
while [ "${1-}" = --with ]; do
    [ $# -ge 2 ] || { echo "$usage" >&2 && exit 2; }
    first+=("$2")
    shift 2
done
[ $# = 0 ] || [ "$*" = --all ] || { echo "$usage" >&2 && exit 2; }
[ "$(id -u)" = 0 ] || { echo "Making a root and entering it needs root." >&2 && exit 1; }
command -v debootstrap >/dev/null || { echo "Install debootstrap first." >&2 && exit 1; }
[ ! -e "$root" ] || [ -z "$(ls -A "$root")" ] || { echo "$root is not empty." >&2 && exit 1; }

# Prints this machine's apt sources in the one-line form, "deb [OPTIONS] URI SUITE COMPONENT...", into which each
# stanza of the deb822 form, with its "Types:", "URIs:", "Suites:" and "Components:" fields, is turned.
apt_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*; do
        [ -f "$file" ] || continue
        case $file in
        *.list) cat "$file" ;;
        *.sources)
            awk 'BEGIN { RS = ""; FS = "\n" }
            {
                split("", field)
                for (i = 1; i <= NF; i++)
                    if ($i !~ /^#/ && (colon = index($i, ":")))
                        field[tolower(substr($i, 1, colon - 1))] = substr($i, colon + 1)
                if (tolower(field["enabled"]) ~ /no/) next
                types = split(field["types"], type, " ")
                uris = split(field["uris"], uri, " ")
                suites = split(field["suites"], suite, " ")
                for (t = 1; t <= types; t++) for (u = 1; u <= uris; u++) for (s = 1; s <= suites; s++)
                    print type[t], uri[u], suite[s], field["components"]
            }' "$file"
            ;;
        esac
    done
}
# Prints the first URI that they give for the suite's main component.
mirror_of() {
    apt_sources | awk -v suite="$1" '
        { sub(/#.*/, ""); gsub(/\[[^]]*\]/, "") }
        !found && $1 == "deb" && $3 == suite { for (i = 4; i <= NF; i++) if ($i == "main") found = $2 }
        END { print found }'
}
mirror=${DEBIAN_MIRROR:-$(mirror_of $release)}
[ -n "$mirror" ] || {
    echo "This machine's apt sources name no Debian mirror for $release main. Set DEBIAN_MIRROR to one." >&2 && exit 1
}
# Security updates come from their own archive, where the machine has one.
security=$(mirror_of $release-security)

mounted=()
unmount_all() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount --lazy "${mounted[i]}"
    done
}
trap unmount_all EXIT
mount_in() {
    mkdir -p "$root$2"
    mount "${@:3}" "$1" "$root$2"
    mounted+=("$root$2")
    # What is mounted inside must not show through to where it was bound from.
    mount --make-private "$root$2"
}

echo "== debootstrap" >&2
debootstrap --variant=minbase $release "$root" "$mirror" >/dev/null
# What an installed system has and debootstrap leaves to the installer.
{
    echo "deb $mirror $release main"
    echo "deb $mirror $release-updates main"
    [ -z "$security" ] || echo "deb $security $release-security main"
} >"$root/etc/apt/sources.list"
printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount_in proc /proc -t proc
mount_in /dev /dev --bind
mount_in devpts /dev/pts -t devpts -o newinstance,ptmxmode=0666
mount_in shm /dev/shm -t tmpfs -o mode=1777
if [ -n "${CCACHE_DIR-}" ]; then
    mount_in "$CCACHE_DIR" /root/.cache/ccache --bind
fi

git clone --quiet --no-checkout "$source" "$root/root/quib-hearts"
git -C "$root/root/quib-hearts" checkout --quiet --detach "$(git -C "$source" rev-parse HEAD)"

# Nothing of this machine's environment but what the caller chose to pass on.
run() {
    chroot "$root" env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin TERM=dumb \
        ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} \
        ${CTEST_PARALLEL_LEVEL:+CTEST_PARALLEL_LEVEL=$CTEST_PARALLEL_LEVEL} \
        bash -c "cd /root/quib-hearts && $1"
}
if [ ${#first[@]} -gt 0 ]; then
    echo "== installing ${first[*]}" >&2
    run "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        $(printf '%q ' "${first[@]}") >/dev/null"
fi
echo "== ./play --build-only" >&2
time run "./play --build-only"
echo "== ./check $*" >&2
time run "./check $*"
