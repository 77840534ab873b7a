#!/bin/sh
# Makes the stand-in database: the records of kelvaro-standin-source, written by
# kelvaro-mkdb under the content key "614". The output is replaced only when
# both steps succeed.
# usage: make-standin-mdb.sh STANDIN_SOURCE MKDB OUTPUT.mdb
set -eu
if [ $# -ne 3 ]; then
  echo "usage: $0 STANDIN_SOURCE MKDB OUTPUT.mdb" >&2
  exit 2
fi
source_tool=$1
mkdb_tool=$2
output=$3

records=$(mktemp "${TMPDIR:-/tmp}/kelvaro-standin.XXXXXX")
trap 'rm -f "$records"' EXIT
"$source_tool" "$records"
"$mkdb_tool" --key 614 "$records" "$output"
