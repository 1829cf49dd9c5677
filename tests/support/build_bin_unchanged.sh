#!/bin/sh
# Guards the build's program folder during a test run: "save BIN LIST" lists every entry of BIN (files and links
# with type, size, modification time in nanoseconds and inode; folders by name) into LIST before the tests; "check BIN LIST" lists it again after them
# and fails, naming each entry, when a test left a new, removed or rewritten file there (a settings file written
# beside a program started from BIN, say).
set -eu
mode=$1 bin=$2 list=$3
listing() {
  (cd "$bin" && find . -mindepth 1 \( -type d -printf '%P\td\n' \) -o -printf '%P\t%y\t%s\t%T@\t%i\n' | LC_ALL=C sort)
}
case "$mode" in
  save) listing >"$list" ;;
  check)
    if [ ! -f "$list" ]; then
      echo "no listing of $bin taken before the tests: $list" >&2
      exit 1
    fi
    now=$(mktemp)
    trap 'rm -f "$now"' EXIT
    listing >"$now"
    if ! diff -U0 "$list" "$now" >/dev/null; then
      echo "The tests changed $bin (- before, + after; path, type, size, mtime, inode):" >&2
      diff -U0 "$list" "$now" | grep '^[-+][^-+]' >&2 || true
      exit 1
    fi
    ;;
  *) echo "usage: $0 save|check BIN LIST" >&2; exit 2 ;;
esac
