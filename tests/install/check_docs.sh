#!/usr/bin/env bash
# What the README, the man pages, --help, the metainfo and the package say about the program must
# agree with it and with each other. check_docs.sh BUILD_DIR SOURCE_DIR SUMMARY LANGUAGES WEBSITE
set -euo pipefail
build=$1 src=$2 summary=$3 languages=$4 website=$5
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "FAIL: $*"; exit 1; }
readme=$src/README.md
page() { zcat "$prefix/share/man/man$1/$2.$1.gz" | sed 's/\\-/-/g'; }
game6=$(page 6 ventilon)
check1=$(page 1 ventilon-check)
# In a home of its own: a settings file of the user's would choose the game's language.
mkdir -p "$prefix/home"
help() { env HOME="$prefix/home" XDG_CONFIG_HOME="$prefix/home/.config" LANGUAGE=en LC_MESSAGES= QT_QPA_PLATFORM=offscreen \
           "$prefix/bin/$1" --help; }
options() { grep -oE -- '(^|[ ,])--?[a-z][a-z-]*' | sed 's/^[ ,]*//' | sort -u; }
section() { awk -v s=".SH $1" '$0 == s {on=1; next} /^\.SH / {on=0} on'; }

# The options each program answers to, and no other, are those its page lists.
for prog in ventilon ventilon-check; do
  [ $prog = ventilon ] && text=$game6 || text=$check1
  want=$(help $prog | sed -n '/^Options:/,/^$/p' | options)
  have=$(echo "$text" | section OPTIONS | grep -E '^\.B[IR]? ' | options)
  [ "$want" = "$have" ] || fail "$prog(1/6) OPTIONS: page has [$(echo $have)], --help has [$(echo $want)]"
done
# ventilon-check's options are all in the README as well.
for o in $(help ventilon-check | sed -n '/^Options:/,/^$/p' | options | grep -- '^--'); do
  grep -q -- "$o" "$readme" || fail "README lacks $o"
done

# One summary and one list of languages: the package, the pages, --help and the README's top.
echo "$game6" | grep -qx "ventilon - a $summary" || fail "ventilon(6) NAME is not 'a $summary'"
help ventilon | grep -qi -- "$summary" || fail "ventilon --help does not say '$summary'"
head -4 "$readme" | tr '\n' ' ' | grep -qi -- "$summary" || fail "README's first lines do not say '$summary'"
head -4 "$readme" | tr '\n' ' ' | grep -q -- "$languages" || fail "README's first lines do not say '$languages'"
echo "$game6" | grep -q -- "$languages" || fail "ventilon(6) does not say '$languages'"
grep -q -- "$languages" "$prefix/share/metainfo/org.ventilon.Ventilon.metainfo.xml" || fail "metainfo does not say '$languages'"
grep -q "CPACK_PACKAGE_DESCRIPTION_SUMMARY \"$summary\"" "$build/CPackConfig.cmake" || fail "package summary"
grep -q "is in $languages" "$build/CPackConfig.cmake" || fail "package description does not say '$languages'"

# The game's keys in the README's tables and designer paragraph are the page's keys.
keys() { grep -oE '(Ctrl\+Shift\+Alt\+|Shift\+Ctrl\+|Ctrl\+Shift\+|Ctrl\+)?(F[0-9]+|[A-Z0-9=+-])\b' | grep -E 'Ctrl|^F[0-9]' | sort -u; }
readme_keys=$( (sed -n '/^Keys of the game window:/,/^$/p' "$readme"; grep -E '^The designer \(' -A4 "$readme") | keys)
page_keys=$(echo "$game6" | section KEYS | keys)
for k in $readme_keys; do
  echo "$page_keys" | grep -qxF -- "$k" || fail "ventilon(6) KEYS lacks $k, which the README names"
done
echo "$game6" | section KEYS | grep -q 'Ctrl+Y delete the line' || fail "ventilon(6): Ctrl+Y deletes the line"

# The files the program keeps and the variables it reads.
for f in ventilon.ini records.ini resume.ini; do
  echo "$game6" | section FILES | grep -q "^\.I ~/\.config/ventilon/$f$" || fail "ventilon(6) FILES lacks ~/.config/ventilon/$f"
  grep -q "$f" "$readme" || fail "README does not name $f"
done
for v in LANGUAGE LC_MESSAGES XDG_CONFIG_HOME; do
  echo "$game6" | section ENVIRONMENT | grep -q "^\.B $v$" || fail "ventilon(6) ENVIRONMENT lacks $v"
  grep -q "$v" "$readme" || fail "README does not name $v"
done
echo "$game6" | section "EXIT STATUS" | grep -q . || fail "ventilon(6) has no EXIT STATUS"
# Paths are the installed prefix's.
echo "$game6" | grep -q "^\.I $prefix/share/ventilon/schemes/$" || fail "ventilon(6) names another prefix's schemes"

# The metainfo's homepage is the about box's web address.
if [ -n "$website" ]; then
  grep -qF "<url type=\"homepage\">$website</url>" "$prefix/share/metainfo/org.ventilon.Ventilon.metainfo.xml" \
    || fail "metainfo lacks the homepage $website"
else
  ! grep -q '<url type="homepage">' "$prefix/share/metainfo/org.ventilon.Ventilon.metainfo.xml" || fail "metainfo has a homepage"
fi
echo "documentation agrees with the program"
