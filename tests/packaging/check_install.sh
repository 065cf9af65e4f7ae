#!/usr/bin/env bash
# Installs the build tree for the /usr prefix into a staging folder and checks what a
# desktop reads there:
#   check_install.sh install ROOT BUILD        cmake --install BUILD into ROOT
#   check_install.sh layout ROOT HELP_FROM_BIN each file in its freedesktop place
#   check_install.sh desktop ROOT              the launcher entry is valid and names installed things
#   check_install.sh mime ROOT                 the MIME package is well-formed and compiles
#   check_install.sh udev ROOT                 the rule tags the loggers' hidraw nodes for the seat's user
set -euo pipefail
mode=$1
root=$2
usr=$root/usr
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
need_file() { [ -f "$usr/$1" ] || fail "missing /usr/$1"; }

case $mode in
  install)
    rm -rf "$root"
    DESTDIR=$root cmake --install "$3" --prefix /usr >/dev/null
    ;;
  layout)
    help_from_bin=$3
    for program in bin/quor bin/quorctl libexec/quor/quorctl-draw; do
      [ -x "$usr/$program" ] || fail "missing program /usr/$program"
    done
    # The installed quorctl writes both kinds of workbook with the modules installed with it
    # (a copy of the tree outside the build tree, where programs load the module built).
    work=$(mktemp -d)
    cp -a "$usr" "$work/usr"
    "$work/usr/bin/quorctl" generate --type 4 --records 10 -o "$work/r.QuorRec" >/dev/null &&
      "$work/usr/bin/quorctl" -q export "$work/r.QuorRec" "$work/r.xlsx" &&
      "$work/usr/bin/quorctl" -q export "$work/r.QuorRec" "$work/r.xls" ||
      fail "the installed quorctl cannot write a workbook"
    rm -rf "$work"
    # The PostgreSQL store's module, loaded from the same folder as the workbook's.
    [ -n "$(find "$usr" -path '*/quor/quor-postgres.so')" ] || fail "missing the PostgreSQL module"
    need_file share/man/man1/quorctl.1
    need_file share/bash-completion/completions/quorctl
    # The installed quor looks for its help document at this place relative to itself.
    [ -f "$(realpath -m "$usr/bin/$help_from_bin")/帮助.html" ] ||
      fail "no help document in /usr/bin/$help_from_bin"
    need_file share/applications/quor.desktop
    need_file share/mime/packages/quor-mime.xml
    need_file share/icons/hicolor/scalable/apps/quor.svg
    need_file lib/udev/rules.d/70-quor-loggers.rules
    for size in 16 32 48 256; do need_file "share/icons/hicolor/${size}x${size}/apps/quor.png"; done
    # Each fixed-size icon has the size of its folder.
    for png in "$usr"/share/icons/hicolor/*x*/apps/quor.png; do
      folder=$(basename "$(dirname "$(dirname "$png")")")
      actual=$(identify -format '%wx%h' "$png")
      [ "$actual" = "$folder" ] || fail "$png is $actual"
    done
    # Everything lies below the prefix.
    outside=$(find "$root" -mindepth 1 -maxdepth 1 ! -name usr)
    [ -z "$outside" ] || fail "installed outside /usr: $outside"
    ;;
  desktop)
    entry=$usr/share/applications/quor.desktop
    desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
    value() { sed -n "s/^$1=//p" "$entry"; }
    exec_line=$(value Exec)
    [ -x "$usr/bin/${exec_line%% *}" ] || fail "Exec names no installed program: $exec_line"
    [[ $exec_line == *' %f' ]] || fail "Exec takes no file: $exec_line"
    icon=$(value Icon)
    [ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no icon named $icon"
    IFS=';' read -r -a types <<<"$(value MimeType)"
    [ ${#types[@]} -gt 0 ] || fail "no MimeType"
    for type in "${types[@]}"; do
      grep -q "<mime-type type=\"$type\">" "$usr"/share/mime/packages/*.xml ||
        fail "MimeType $type is defined by no installed MIME package"
    done
    ;;
  mime)
    package=$usr/share/mime/packages/quor-mime.xml
    xmllint --noout "$package" || fail "xmllint $package"
    # What the shared-mime-info trigger does on installation, on a copy.
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    mkdir -p "$work/mime/packages"
    cp "$package" "$work/mime/packages/"
    errors=$(XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>&1) || fail "update-mime-database"
    [ -z "$errors" ] || fail "update-mime-database: $errors"
    grep -qi '^50:application/x-quorrec:\*\.quorrec' "$work/mime/globs2" ||
      fail "no *.QuorRec glob in the compiled database"
    [ "$(grep -c '^  *<match type="little32" offset="0" value="0x2022' "$package")" -eq 11 ] ||
      fail "not one magic for each of the 11 logger types"
    ;;
  udev)
    rules=$usr/lib/udev/rules.d/70-quor-loggers.rules
    # One rule names the hidraw nodes of vendor 10c4, product 82cd and tags them uaccess.
    grep -v '^#' "$rules" | grep -F 'KERNEL=="hidraw*"' | grep -F 'ATTRS{idVendor}=="10c4"' |
      grep -F 'ATTRS{idProduct}=="82cd"' | grep -qF 'TAG+="uaccess"' ||
      fail "no rule tags the loggers' hidraw nodes with uaccess"
    # uaccess takes effect only when tagged before 73-seat-late.rules applies it.
    [ "$(basename "$rules" | cut -d- -f1)" -lt 73 ] || fail "$rules sorts after 73-seat-late.rules"
    ;;
  *)
    echo "usage: check_install.sh install|layout|desktop|mime|udev ROOT [...]" >&2
    exit 2
    ;;
esac
[ "$failures" -eq 0 ]
