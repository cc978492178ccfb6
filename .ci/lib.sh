# shellcheck shell=bash
# Shared by the stages that work in Debian roots (.ci/debian,
# .ci/fresh-machine): the roots, their mounts, the users in them and the
# stages' timing. Sourced, not run; it expects `set -euo pipefail`.
#
# A stage names itself in ci_stage before it calls anything else here.
# Each root is made by mmdebstrap from Debian's archive. Its base tarball
# is kept in TICTACTOE_CI_CACHE, when .ci/run sets it, for the other
# stages of the same run; a stage run alone makes its own. Nothing is kept
# across runs.

ci_name=stage
ci_suite=
ci_work=
ci_roots=()

# ci_stage NAME SUITE: names the stage in its messages, checks the suite,
# makes the stage's own directory (ci_work) and cleans up whatever the
# stage made when it exits.
ci_stage() {
    ci_name=$1
    ci_suite=$2
    case "$ci_suite" in
        bookworm | trixie | sid) ;;
        *)
            echo "$ci_name: the suite must be bookworm, trixie or sid, not '$ci_suite'" >&2
            exit 1
            ;;
    esac
    ci_work=$(mktemp -d "/tmp/tictactoe-$ci_name-$ci_suite.XXXXXX")
    trap ci_cleanup EXIT
    set -o errtrace
    trap 'echo "$ci_name ($ci_suite): line $LINENO failed: $BASH_COMMAND" >&2' ERR
}

ci_cleanup() {
    local root
    for root in ${ci_roots[@]+"${ci_roots[@]}"}; do
        ci_umount "$root"
        rm -rf --one-file-system "$root"
    done
    rm -rf --one-file-system "$ci_work"
}

# ci_step WHAT: one line per step, with the seconds since the stage began.
ci_step() {
    echo "-- $ci_name ($ci_suite): $1 ($SECONDS s)"
}

# ci_broken_archive LOG: on unstable, whether apt failed because the archive
# itself cannot give what was asked for today (a package that cannot be
# installed, a file that is missing or changing), not because of anything
# the project asks for. A package name that apt does not know at all is
# the project's own fault, on every release. See CONTRIBUTING.md.
ci_broken_archive() {
    [ "$ci_suite" = sid ] || return 1
    grep -q -e 'Unable to locate package' -e 'has no installation candidate' "$1" && return 1
    grep -q -E 'unmet dependencies|held broken packages|Unable to correct problems|404 +Not Found|Hash Sum mismatch|File has unexpected size' "$1"
}

# ci_apt_failed LOG WHAT: tells why apt failed and ends the stage; on a
# broken unstable it passes the stage, untested, and says so loudly.
ci_apt_failed() {
    cat "$1" >&2
    if ci_broken_archive "$1"; then
        echo "$ci_name ($ci_suite): NOT TESTED: unstable's archive is broken today ($2); see apt's words above" >&2
        exit 0
    fi
    echo "$ci_name ($ci_suite): $2 failed" >&2
    exit 1
}

# ci_root VARIANT DIR [PACKAGE,...]: a root of the stage's suite, made by
# mmdebstrap with that variant and those packages from Debian's archive.
ci_root() {
    local variant=$1 dir=$2 include=${3:-} cache tarball log eatmydata
    local options=()
    # The archive may serve unstable with a Release file past its date.
    [ "$ci_suite" = sid ] && options=(--aptopt='Acquire::Check-Valid-Until "false"')
    # dpkg without its syncs makes a root a third faster; the hook leaves
    # nothing of eatmydata in the root.
    eatmydata=/usr/share/mmdebstrap/hooks/eatmydata
    [ -d "$eatmydata" ] && options+=(--hook-directory="$eatmydata")
    cache=${TICTACTOE_CI_CACHE:-$ci_work/cache}
    mkdir -p "$cache"
    tarball="$cache/$ci_suite-$variant${include:+-${include//,/-}}.tar"
    log="$cache/$ci_suite-$variant.$$.log"
    (
        # One stage makes a tarball while the others of the run wait for it.
        flock 9
        if [ ! -s "$tarball" ]; then
            mmdebstrap --quiet --variant="$variant" ${include:+--include="$include"} \
                --skip=cleanup/apt/lists "${options[@]}" "$ci_suite" "${tarball%.tar}.part.tar" \
                "deb http://deb.debian.org/debian $ci_suite main" >"$log" 2>&1 || exit 1
            mv "${tarball%.tar}.part.tar" "$tarball"
        fi
    ) 9>"$tarball.lock" || ci_apt_failed "$log" "mmdebstrap --variant=$variant"
    mkdir -p "$dir"
    ci_roots+=("$dir")
    tar -x -f "$tarball" -C "$dir"
    if [ "$ci_suite" = sid ]; then
        echo 'Acquire::Check-Valid-Until "false";' >"$dir/etc/apt/apt.conf.d/99valid-until"
    fi
    mount -t proc proc "$dir/proc"
    mount --rbind /dev "$dir/dev"
    mount --make-rslave "$dir/dev"
}

ci_umount() {
    umount -R "$1/dev" 2>/dev/null || true
    umount "$1/proc" 2>/dev/null || true
}

# ci_in ROOT COMMAND...: runs a command as root in ROOT, with a clean
# environment and no standard input.
ci_in() {
    local root=$1
    shift
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive "$@" </dev/null
}

# ci_as ROOT USER COMMAND: runs a shell command as USER in ROOT, from its
# home, as a user's login would set it up (CI unset).
ci_as() {
    chroot --userspec="$2:$2" "$1" /usr/bin/env -i HOME="/home/$2" USER="$2" \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/games LC_ALL=C.UTF-8 TERM=dumb \
        sh -c "cd && $3" </dev/null
}

# ci_apt ROOT WHAT ARGUMENT...: apt-get in ROOT, quiet unless it fails.
ci_apt() {
    local root=$1 what=$2 log
    shift 2
    log=$ci_work/apt.log
    ci_in "$root" apt-get -q -y "$@" >"$log" 2>&1 || ci_apt_failed "$log" "$what"
}

# ci_user ROOT NAME: a user with a home of its own, the root's first (uid
# 1000). Written by hand: unstable's bare roots have no useradd.
ci_user() {
    echo "$2:x:1000:1000::/home/$2:/bin/sh" >>"$1/etc/passwd"
    echo "$2:x:1000:" >>"$1/etc/group"
    mkdir -p "$1/home/$2"
    chown 1000:1000 "$1/home/$2"
}
