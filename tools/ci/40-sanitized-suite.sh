#!/usr/bin/env bash
# The whole suite built with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), every report fatal.
set -e
cd "$(dirname "$0")/../.."
tools/sanitize.sh
