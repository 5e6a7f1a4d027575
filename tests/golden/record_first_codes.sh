#!/usr/bin/env bash
# Records codes printed by the program before the fills spread (every kind and
# level it had, with options), and the sha256 of their reprinted problems and
# sheet. Run with that program: record_first_codes.sh path/to/morvela
set -euo pipefail
exe=$1
declare -A levels=(
 [one-by-two]="mixed" [two-by-two]="mixed" [three-by-two]="mixed" [mixed-by-two]="mixed" [mixed-by-three]="mixed"
 [add-2-2]="mixed no-carry one-carry carries carry-chain" [add-3-3]="mixed no-carry one-carry carries carry-chain"
 [add-4-4]="mixed no-carry one-carry carries carry-chain" [add-3-2]="mixed no-carry one-carry carries carry-chain"
 [sub-2-2]="mixed no-borrow one-borrow" [sub-3-3]="mixed no-borrow one-borrow borrows across-zero from-round"
 [sub-4-4]="mixed no-borrow one-borrow borrows across-zero from-round" [sub-3-2]="mixed no-borrow one-borrow borrows across-zero from-round"
 [mul-2-1]="mixed no-carry carries" [mul-3-1]="mixed no-carry carries zero-inside"
 [div-2-1]="mixed exact remainder zero-in-quotient" [div-3-1]="mixed exact remainder tens-start zero-in-quotient"
 [div-2-2]="mixed estimate-right down-once down-twice up" [div-3-2]="mixed estimate-right down-once down-twice up two-digit-quotient")
declare -A counts=([one-by-two]="10 6 40" [two-by-two]="15 8" [three-by-two]="20 6" [mixed-by-two]="25 8" [mixed-by-three]="30 6")
order="one-by-two two-by-two three-by-two mixed-by-two mixed-by-three add-2-2 add-3-3 add-4-4 add-3-2 sub-2-2 sub-3-3 sub-4-4 sub-3-2 mul-2-1 mul-3-1 div-2-1 div-3-1 div-2-2 div-3-2"
n=0
for t in $order; do
  case $t in add-2-2|sub-2-2) cs="6 20";; div-*) cs="8 15";; add-*|sub-*|mul-*) cs="10 25";; *) cs=${counts[$t]};; esac
  for l in ${levels[$t]}; do
    for c in $cs; do
      n=$((n+1))
      seed=$((n*7919 % 100000 + 23))
      opts=""
      [ $((n%2)) = 1 ] && opts="$opts --answers"
      [ $((n%3)) = 0 ] && opts="$opts --no-name"
      [ $((n%4)) = 2 ] && opts="$opts --grid"
      lv=""; [ "$l" != mixed ] && lv="--level $l"
      code=$($exe print --type $t $lv --problems $c $opts --seed $seed --code --trace - --page 2480x3508 | grep -o '"text":"[0-9A-Z]\{12,14\}"' | tail -1 | sed 's/.*:"\(.*\)"/\1/')
      for args in "problems --reprint $code" "print --reprint $code --page 2480x3508 --trace -"; do
        printf '%s\t%s\n' "$args" "$($exe $args | sha256sum | cut -d' ' -f1)"
      done
    done
  done
done
