#!/usr/bin/env bash
# End-to-end smoke run: the real program in a virtual X screen for a few seconds, asked to
# quit with SIGTERM; its log must open with the banner and close with the closing lines.
# usage: smoke.sh PROGRAM SECONDS
set -u
name=smoke prog=$1 secs=$2
. "$(dirname "$0")/e2e_common.sh"
run_under_xvfb "$prog" "sleep $secs"
check_log "orvex Engine v1.63 started" "Application: Wyckholt" "orvex Engine stopped"
