#!/usr/bin/env bash
# Runs one test of the sanitizer build. LeakSanitizer's own tracer now and then dies at a
# process's exit ("Tracer caught signal 11"): a fault of the checker, not of the program, and
# the test's own output says it passed. Only such a run is repeated, up to three times; any
# other failure or sanitizer report stands as it is.
# The options every sanitized process of the suite runs with (a caller's own win), here so that a
# bare `ctest` in the sanitizer build runs each test as tools/test.sh does. intercept_tls_get_addr=0:
# the leak checker does not follow the dynamic thread-local blocks of libraries loaded late (the
# Firebird engine, Qt's plugins), whose stale entries crash its tracer at exit.
here=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=0:check_initialization_order=1:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$here/ubsan.supp}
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
