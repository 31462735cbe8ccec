#!/usr/bin/env bash
# Start-up end to end: the real program on a database of 100,000 in-patients (30 of them
# admitted today, so the tree shows them at start) and on a new, empty database, against a
# bare Qt window with the same fonts, started in turns under one Xvfb; each time is taken from
# the start of the process to the mapping of its window.
# Usage: startup.sh BIN-DIR TOOLS-DIR [ROUNDS]   (QUORVEL_BENCH_SMOKE=1: 2,000 patients, 2 rounds)
set -euo pipefail
bin="$1"
tools="$2"
if [ "${QUORVEL_BENCH_SMOKE:-0}" != 0 ]; then
  patients=2000
  rounds="${3:-2}"
else
  patients=100000
  rounds="${3:-15}"
fi
if [ "${STARTUP_INSIDE_XVFB:-}" != 1 ]; then
  STARTUP_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" "$@"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

for folder in full empty; do
  QUORVEL_HOME="$work/$folder" QUORVEL_KEY_FILE="$work/$folder.key" "$bin/quorvel-initdb" > /dev/null
done

# The key is the key file's first line; quotes doubled for the statement.
key="$(head -n 1 "$work/full.key" | tr -d '\r\n' | sed "s/'/''/g")"
sqlcipher "$work/full/data/data.mdb" > /dev/null <<SQL
PRAGMA key = '$key';
BEGIN;
INSERT INTO "在院病人" ("编号", "姓名", "首字母", "性别", "年龄", "住院号", "住址", "诊断", "入院日期")
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $patients)
SELECT i,
       substr('王李张刘陈杨赵黄周吴', 1 + i % 10, 1) || substr('伟芳娜敏静丽强磊军洋', 1 + (i / 10) % 10, 1)
         || substr('伟芳娜敏静丽强磊军洋', 1 + (i / 100) % 10, 1),
       substr('wlzlcyzhzw', 1 + i % 10, 1) || substr('wfnmjlqljy', 1 + (i / 10) % 10, 1)
         || substr('wfnmjlqljy', 1 + (i / 100) % 10, 1),
       CASE i % 2 WHEN 0 THEN '女' ELSE '男' END, i % 90, 1000 + i, '城关镇', '高血压病',
       CASE WHEN i > $patients - 30 THEN date('now', 'localtime') || ' 00:00:00'
            ELSE '20' || (10 + i % 15) || '-0' || (1 + i % 9) || '-1' || (i % 9) || ' 00:00:00' END
FROM n;
COMMIT;
SQL
count="$(printf "PRAGMA key = '%s';\nSELECT count(*) FROM \"在院病人\";\n" "$key" | sqlcipher "$work/full/data/data.mdb" | tail -n 1)"
[ "$count" = "$patients" ] || { echo "startup: the database holds $count in-patients, not $patients"; exit 1; }

"$tools/mapwatch" "$rounds" \
  "bare Qt window" "exec '$tools/barewindow'" \
  "quorvel, $patients in-patients" "QUORVEL_HOME='$work/full' QUORVEL_KEY_FILE='$work/full.key' exec '$bin/quorvel'" \
  "quorvel, empty database" "QUORVEL_HOME='$work/empty' QUORVEL_KEY_FILE='$work/empty.key' exec '$bin/quorvel'"
