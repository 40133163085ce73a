# Sourced by ./play and ./test: installs the Debian packages the build needs (only the missing
# ones) and configures a CMake preset once.

LF_PACKAGES=(build-essential cmake ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libepoxy-dev libstb-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0
    xvfb xauth libimgui-dev fonts-dejavu-core librecast-dev libbullet-dev libssl-dev openssl
    nlohmann-json3-dev libcpp-httplib-dev libglm-dev libgtest-dev libbenchmark-dev
    clang-format python3 git)

lf_install_packages() {
    local missing=()
    local pkg
    for pkg in "${LF_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "lanefront: installing ${#missing[@]} Debian package(s): ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q || { echo "lanefront: apt-get update failed" >&2; return 1; }
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" ||
        { echo "lanefront: installing packages failed" >&2; return 1; }
}

# lf_build <preset> [targets...]: configure once, then build.
lf_build() {
    local preset="$1"
    shift
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null || { echo "lanefront: configuring '$preset' failed" >&2; return 1; }
    fi
    local targets=()
    local t
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build --preset "$preset" "${targets[@]}" || { echo "lanefront: building '$preset' failed" >&2; return 1; }
}
