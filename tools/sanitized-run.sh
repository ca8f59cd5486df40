#!/usr/bin/env bash
# Runs one test of the sanitizer build. LeakSanitizer's own tracer now and then dies at a
# process's exit ("Tracer caught signal 11"): a fault of the checker, not of the program, and
# the test's own output says it passed. Only such a run is repeated, up to three times; any
# other failure or sanitizer report stands as it is.
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for try in 1 2 3; do
  "$@" >"$out" 2>&1
  rc=$?
  cat "$out"
  if [ "$rc" -ne 0 ] && grep -q '^Tracer caught signal' "$out" \
      && grep -q 'LeakSanitizer has encountered a fatal error' "$out" \
      && ! grep -q '^FAIL!' "$out" && ! grep -q 'ERROR: \(Address\|Leak\)Sanitizer' "$out" \
      && [ "$try" -lt 3 ]; then
    echo "-- the leak checker's tracer died at exit; running the test again"
    continue
  fi
  exit "$rc"
done
