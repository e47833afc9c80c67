# Sourced by the scripts that need an X server of their own. Sourcing it makes $work, a
# temporary folder, and removes it with the server when the script exits; a script with more to
# stop by then defines its own stop_first after sourcing it, which runs before.
# own_xvfb <screen WxHxD> [more Xvfb options]: Xvfb on a display it picks itself (so that runs
# side by side never share one), listening on no network port, and not reset when its last
# client goes (a reset refuses the next program's connection for a while, and these scripts
# run one program after another). Sets xvfb_pid and display, or says why not and returns 1.
work=$(mktemp -d) || exit 1
xvfb_pid=""
stop_first() { :; }
own_xvfb_cleanup() {
  stop_first
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap own_xvfb_cleanup EXIT

own_xvfb() {
  local screen=$1 _
  shift
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; return 1; }
  display=":$(head -n 1 "$work/display")"
}
