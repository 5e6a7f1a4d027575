# shellcheck shell=bash
# Shared by the bench scripts (sourced): the programs to compare, a clock and medians.
# Each script takes MORVELA (default build/app/morvela) and an optional OLD
# morvela to compare against, plus flags of its own. The script sets
# bench_log, where the measured commands' output goes.

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bench_build=${MORVELA_BUILD_DIR:-$bench_root/build}

# set_programs [MORVELA [OLD]]: sets new_exe and old_exe (empty without OLD), both absolute.
# shellcheck disable=SC2034  # the calling script reads them
set_programs() {
  (($# <= 2)) || { echo "at most two programs, got: $*" >&2; exit 2; }
  new_exe=$(realpath -e "${1:-$bench_build/app/morvela}" 2>/dev/null) || { echo "no morvela at ${1:-$bench_build/app/morvela}" >&2; exit 2; }
  old_exe=
  if (($# == 2)); then
    old_exe=$(realpath -e "$2" 2>/dev/null) || { echo "no old morvela at $2" >&2; exit 2; }
  fi
}

# read_args ARGS...: the arguments every script takes: --rounds N (sets
# rounds), -h/--help, and MORVELA [OLD] (set_programs). A flag of the
# script's own goes to its function own_flag, if it has one, which fails for
# a flag it does not know.
read_args() {
  local programs=()
  while (($#)); do
    case $1 in
      --rounds) positive "${2:-}" --rounds; rounds=$2; shift 2 ;;
      -h | --help) usage_of "$0"; exit 0 ;;
      -*)
        if declare -F own_flag >/dev/null && own_flag "$1"; then shift; else echo "unknown flag $1" >&2; exit 2; fi
        ;;
      *) programs+=("$1"); shift ;;
    esac
  done
  set_programs "${programs[@]}"
}

# stop PID: ends a process the script started, if any.
stop() {
  [[ -n ${1:-} ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# now_us: the wall clock in microseconds, without starting a process.
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# us_to_ms MICROSECONDS: milliseconds with one decimal.
us_to_ms() { awk -v d="$1" 'BEGIN { printf "%.1f", d / 1000 }'; }

# run_ms COMMAND...: runs the command with its output sent to $bench_log and
# prints its wall time in milliseconds; a failing command ends the script.
run_ms() {
  local t0 t1 status=0
  t0=$(now_us)
  "$@" >>"${bench_log:?}" 2>&1 || status=$?
  t1=$(now_us)
  if ((status != 0)); then
    echo "failed with status $status: $*" >&2
    tail -n 20 "$bench_log" >&2
    exit 1
  fi
  us_to_ms $((t1 - t0))
}

# usage_of SCRIPT: prints the comment block at the top of the script.
usage_of() { sed -n '2,/^[^#]/p' "$1" | sed '$d; s/^# \{0,1\}//'; }

# positive N NAME: N must be a whole number above zero.
positive() { [[ $1 =~ ^[1-9][0-9]*$ ]] || { echo "$2 must be a whole number above 0, got '$1'" >&2; exit 2; }; }

# median VALUE...: the middle value; the mean of the middle two for an even count.
median() {
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 }
    END { if (NR % 2) printf "%.1f", v[(NR + 1) / 2]; else printf "%.1f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# spread VALUE...: "min..max", to judge how noisy the medians are.
spread() { printf '%s\n' "$@" | sort -g | awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%s..%s", lo, hi }'; }

# calc EXPRESSION [FORMAT]: awk arithmetic, printed with FORMAT (default %.2f).
calc() { awk "BEGIN { printf \"${2:-%.2f}\", $1 }"; }
