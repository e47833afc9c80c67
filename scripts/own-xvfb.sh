# Sourced by the scripts that need an X server of their own: Xvfb on a display it picks itself
# (so that runs side by side never share one), listening on no network port, and not reset
# when its last client goes (a reset refuses the next program's connection for a while, and
# these scripts run one program after another).
# own_xvfb <work folder> <screen WxHxD> [more Xvfb options]: sets xvfb_pid and display, or
# says why not and returns 1. The caller kills $xvfb_pid when it ends.
own_xvfb() {
  local work=$1 screen=$2 _
  shift 2
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "$@" 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")"; return 1; }
  display=":$(head -n 1 "$work/display")"
}
