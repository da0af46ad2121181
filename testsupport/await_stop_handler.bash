# await_stop_handler PID [SECONDS]: waits (up to SECONDS, 60 when not given) until the process catches SIGTERM, as
# the program does from the start of its run: from then on SIGTERM or SIGINT ends it cleanly. False if it ended or
# never did.
await_stop_handler() {
  local pid=$1 mask
  for _ in $(seq $((${2:-60} * 20))); do
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] || return 1
    (((16#$mask >> 14) & 1)) && return 0
    sleep 0.05
  done
  return 1
}

# stretched SECONDS TOOL: seconds as a quiet machine needs them, stretched as the tests stretch their waits on a
# slow one (TOOL: the build's machine_slowness; none, or one that fails, stretches nothing).
stretched() {
  local slowness
  slowness=$("$2" 2>/dev/null) || slowness=1
  awk -v s="$1" -v f="$slowness" 'BEGIN { printf "%d", s * (f > 1 ? f : 1) }'
}
