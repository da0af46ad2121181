# await_stop_handler PID: waits (up to 60 s) until the process catches SIGTERM, as the program does from the start
# of its run: from then on SIGTERM or SIGINT ends it cleanly. False if it ended or never did.
await_stop_handler() {
  local pid=$1 mask
  for _ in $(seq 1200); do
    mask=$(awk '/^SigCgt:/ { print $2 }' "/proc/$pid/status" 2>/dev/null) || return 1
    [ -n "$mask" ] || return 1
    (((16#$mask >> 14) & 1)) && return 0
    sleep 0.05
  done
  return 1
}
