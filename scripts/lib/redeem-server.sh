# Sourced by the scripts that need a live redeem-server.
#
# start_redeem_server BINARY CONFIG WORK: starts BINARY on a free port of 127.0.0.1 with CONFIG, its
# store and its output in the folder WORK; sets server_pid and server_address (host:port).
# stop_redeem_server: ends it (nothing when it is not running).

start_redeem_server() {
  local binary=$1 config=$2 work=$3
  sed 's|"storePath": *"[^"]*"|"storePath": "'"$work"'/redeem-server.db"|' "$config" >"$work/redeem-server.json"
  "$binary" --config "$work/redeem-server.json" --port 0 >"$work/server.out" 2>"$work/server.err" &
  server_pid=$!
  server_address=""
  # A sanitizer build starts slowly: up to 30 s.
  for _ in $(seq 1 300); do
    server_address=$(sed -n 's/^listening on \([0-9.]*:[0-9]*\)$/\1/p' "$work/server.out")
    [ -n "$server_address" ] && return 0
    if ! kill -0 "$server_pid" 2>/dev/null; then
      cat "$work/server.err" >&2
      echo "redeem-server did not start" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "redeem-server did not report its port" >&2
  return 1
}

stop_redeem_server() {
  if [ -n "${server_pid:-}" ] && kill -0 "$server_pid" 2>/dev/null; then
    kill "$server_pid"
    wait "$server_pid" 2>/dev/null || true
  fi
  server_pid=""
}
