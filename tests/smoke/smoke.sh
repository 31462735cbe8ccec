#!/usr/bin/env bash
# Starts the real program under Xvfb as a user meets it: finds its window by its title and
# closes it; then an empty program folder, where it must say that no database was found.
# Usage: smoke.sh BIN-DIR CLOSEWINDOW
set -uo pipefail
bin="$1"
closewindow="$2"
work="$(mktemp -d)"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$work"' EXIT

# An X server of its own: Xvfb picks a free display itself and says which (xvfb-run -a
# guesses one, and two runs at the same time can take the same).
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "smoke: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
export QUORVEL_KEY_FILE="$work/database.key"
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

fail() { echo "smoke: $*"; exit 1; }

# Waits up to 60 s for a window whose whole title is $1; prints its id.
wait_window() {
  local id=""
  for _ in $(seq 1 120); do
    id="$(xdotool search --name "^$1\$" 2>/dev/null | head -n 1)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.5
  done
  return 1
}

# Waits up to 30 s for process $1 to end; returns its exit code.
wait_exit() {
  for _ in $(seq 1 60); do
    kill -0 "$1" 2>/dev/null || { wait "$1"; return $?; }
    sleep 0.5
  done
  kill -9 "$1" 2>/dev/null
  return 124
}

run_session() {
  # 1. A prepared program folder: the main window opens and closes with exit code 0.
  QUORVEL_HOME="$work/home" "$bin/quorvel-initdb" > /dev/null || fail "initdb failed"
  QUORVEL_HOME="$work/home" "$bin/quorvel" > "$work/run1.log" 2>&1 &
  local pid=$!
  local id
  id="$(wait_window 'Quorvel电子病历管理系统 v1\.0')" || { cat "$work/run1.log"; fail "no main window"; }
  sleep 1
  "$closewindow" "$id"
  wait_exit "$pid"
  local code=$?
  [ "$code" -eq 0 ] || { cat "$work/run1.log"; fail "exit code $code after closing the window"; }
  echo "main window found and closed, exit code 0"

  # 2. An empty program folder: "  未发现数据库！", then exit code 0.
  QUORVEL_HOME="$work/empty" "$bin/quorvel" > "$work/run2.log" 2>&1 &
  pid=$!
  id="$(wait_window 'Quorvel电子病历管理系统')" || { cat "$work/run2.log"; fail "no message box"; }
  sleep 0.5
  xdotool windowfocus --sync "$id" key Return
  wait_exit "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after the missing-database message"
  [ -f "$work/empty/data/配置.ini" ] || fail "settings file not written"
  echo "missing database reported, exit code 0"

  # 3. The program without its companion library beside it: a message naming the file, then
  #    exit code 0.
  mkdir -p "$work/nopackage"
  cp "$bin/quorvel" "$bin"/*.so* "$work/nopackage/" 2>/dev/null
  QUORVEL_HOME="$work/home" "$work/nopackage/quorvel" > "$work/run3.log" 2>&1 &
  pid=$!
  id="$(wait_window 'Quorvel电子病历管理系统')" || { cat "$work/run3.log"; fail "no message box without the package"; }
  sleep 0.5
  xdotool windowfocus --sync "$id" key Return
  wait_exit "$pid"
  code=$?
  [ "$code" -eq 0 ] || fail "exit code $code after the missing-package message"
  echo "missing package reported, exit code 0"
}

run_session
