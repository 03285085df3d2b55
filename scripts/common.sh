# Shared by scripts/play and scripts/test: installing packages and configuring builds.
# Sourced, not run.

ORVEK_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVEK_JOBS=${ORVEK_JOBS:-8}

# Runs a command as root: directly when we are root, else through sudo.
as_root() {
    if [ "$(id -u)" -eq 0 ]; then
        "$@"
    elif command -v sudo >/dev/null 2>&1; then
        sudo "$@"
    else
        echo "need root or sudo to run: $*" >&2
        return 1
    fi
}

# Installs the named Debian packages that are not installed yet (apt-get update once).
# A name with ":i386" needs the i386 architecture, which is added first.
install_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}"
    case " ${missing[*]}" in
        *:i386*)
            dpkg --print-foreign-architectures | grep -qx i386 || as_root dpkg --add-architecture i386 || return 1
            ;;
    esac
    as_root apt-get update || return 1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

# Configures and builds one build directory: configure_and_build <dir> <cmake options...>
configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$ORVEK_ROOT" -B "$ORVEK_ROOT/$dir" "${COMMON_OPTIONS[@]}" "$@" &&
        cmake --build "$ORVEK_ROOT/$dir" -j"$ORVEK_JOBS"
}

# Options of every build, and those of the native Release build that both scripts use.
COMMON_OPTIONS=(-DORVEK_WERROR=ON)
NATIVE_OPTIONS=(-DCMAKE_BUILD_TYPE=Release)
