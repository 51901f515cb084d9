#!/bin/sh
# check_links.sh --without EXE... --with EXE...
# The executables after --without must need none of the machine's window, audio and GL
# libraries (SDL2, EGL, GL); those after --with must need SDL2, which shows that the check
# sees what an executable links. Exits 1 naming each executable that breaks the rule.
pattern='^[[:space:]]*lib(SDL2|EGL|GLESv[0-9]|GLX|GL|OpenGL)[-.]'
mode=""
status=0
for arg in "$@"; do
    case "$arg" in
    --without | --with)
        mode="$arg"
        continue
        ;;
    esac
    needed=$(ldd "$arg" | grep -E "$pattern" | awk '{print $1}' | tr '\n' ' ')
    if [ "$mode" = "--without" ] && [ -n "$needed" ]; then
        echo "$(basename "$arg") links $needed; it must link none of the backend's libraries" >&2
        status=1
    elif [ "$mode" = "--with" ] && ! echo "$needed" | grep -q SDL2; then
        echo "$(basename "$arg") shows no link to SDL2, which it needs: the check sees nothing" >&2
        status=1
    fi
done
exit $status
