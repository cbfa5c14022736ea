#!/usr/bin/env bash
# Re-makes the program's own files in assets/: the character (merlin.acs), the main window's
# picture ("Main Menu1.jpg") and the alert sound (alarm-sound-37886.mp3).
# Needs python3, g++ and Qt 6 (already there for the build) and, for the sound only, lame
# (`apt-get install lame`). None of this is a build step: the files are kept in the repository.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
assets="$here/../../assets"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$here/make_character.py" "$assets/merlin.acs"

g++ -std=c++20 -fPIC -O1 "$here/make_picture.cpp" -o "$work/make_picture" \
    $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$work/make_picture" "$assets/Main Menu1.jpg"
echo "wrote $assets/Main Menu1.jpg ($(stat -c %s "$assets/Main Menu1.jpg") bytes)"

if command -v lame >/dev/null; then
    python3 "$here/make_sound.py" "$assets/alarm-sound-37886.mp3"
else
    echo "lame is not installed: the alert sound was left as it is" >&2
fi
