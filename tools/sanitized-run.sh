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
  # The test's output reaches the log as it is written (a test cut by its time limit shows where
  # it stood) and is kept in a file for the checks below. The test runs in the background with the
  # standard input and the signals of a foreground one (a script's background job would ignore
  # SIGINT and SIGQUIT, and they pass to every program it starts); tail follows the file until the
  # test ends. A process the test leaves behind may keep writing into the file: the run still ends.
  : >"$out"
  env --default-signal=INT,QUIT "$@" <&0 >>"$out" 2>&1 &
  pid=$!
  tail -n +1 -s 0.2 -f --pid="$pid" "$out"
  wait "$pid"
  rc=$?
  if [ "$rc" -ne 0 ] && grep -q '^Tracer caught signal' "$out" \
      && grep -q 'LeakSanitizer has encountered a fatal error' "$out" \
      && ! grep -q '^FAIL!' "$out" && ! grep -q 'ERROR: \(Address\|Leak\)Sanitizer' "$out" \
      && [ "$try" -lt 3 ]; then
    echo "-- the leak checker's tracer died at exit; running the test again"
    continue
  fi
  exit "$rc"
done
