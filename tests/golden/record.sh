#!/usr/bin/env bash
# Records the sha256 of `morvela problems` and `morvela print --trace -` for a grid of arguments.
set -euo pipefail
exe=$1
types=(one-by-two two-by-two three-by-two mixed-by-two mixed-by-three)
seed=1000
for t in "${types[@]}"; do
  for sheets in 1 3; do
    seed=$((seed+17))
    args="problems --type $t --sheets $sheets --seed $seed"
    printf '%s\t%s\n' "$args" "$($exe $args | sha256sum | cut -d' ' -f1)"
  done
done
for t in "${types[@]}"; do
  for n in 10 15 20 25 30 40; do
    for name in "" "--no-name"; do
      for ans in "" "--answers"; do
        for page in 4960x7016 2480x3508 7016x4960 100x141; do
          seed=$((seed+31))
          args="print --type $t --sheets 2 --problems $n $name $ans --page $page --seed $seed --trace -"
          args=$(echo $args)
          printf '%s\t%s\n' "$args" "$($exe $args | sha256sum | cut -d' ' -f1)"
        done
      done
    done
  done
done
