#!/bin/sh
# The session bus of a test run, for dbus-run-session --dbus-daemon. The bus and every service
# it starts (the accessibility bus and its registry) write into a log of their own, never into
# the test's output: a service that outlives the run by an instant would otherwise hold CTest's
# output pipe open and CTest would wait for it until the test's time-out.
exec dbus-daemon "$@" >>"${E2E_BUS_LOG:-/dev/null}" 2>&1
